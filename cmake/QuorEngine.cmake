# The engine's layers, each a static library that links only what lies below
# it:
#
#   board   state, rules, move text            (nothing)
#   eval    static evaluation                  board
#   book    the opening book                   board
#   search  driver, searches, exchange, clock  eval, book, board
#   main    console, XBoard and UCI mode,      search, eval, book, board
#           benchmark
#
# A layer's sources see only the folders of the layers they may use: each
# library's include root is a folder of links to exactly those folders, and
# the project root itself is on no library's include path. So an include
# that looks up a layer fails to compile.
#
# Code that reads the edition (kEdition) is built once per edition as a small
# object library; everything else is built once. quor_engine<variant><N> puts
# one edition together for the programs and the tests.

set(QUOR_BOARD_SOURCES
  board/game_state.cpp board/placement.cpp board/hash.cpp board/fen.cpp board/attack.cpp board/make_move.cpp
  board/side_swap.cpp board/repetition.cpp board/game_record.cpp board/debug_check.cpp board/move_text.cpp
  board/legality.cpp)
set(QUOR_BOARD_EDITION_SOURCES board/movegen.cpp)
set(QUOR_EVAL_SOURCES eval/evaluate.cpp eval/pawn_structure.cpp eval/king_safety.cpp)
set(QUOR_BOOK_SOURCES book/book.cpp book/beside_program.cpp)
set(QUOR_SEARCH_SOURCES
  search/clock.cpp search/see.cpp search/move_order.cpp search/root_moves.cpp search/alpha_beta.cpp
  search/score_units.cpp search/uci_info.cpp search/thinking.cpp search/driver.cpp search/multipv.cpp
  search/level.cpp search/level_search.cpp)
set(QUOR_SEARCH_EDITION_SOURCES search/capture_search.cpp)
set(QUOR_MAIN_SOURCES
  main/input.cpp main/input_reader.cpp main/result.cpp main/game.cpp main/console.cpp main/console_play.cpp
  main/xboard.cpp main/perft.cpp main/uci.cpp main/uci_position.cpp main/uci_go.cpp main/bench.cpp main/level_options.cpp)
set(QUOR_MAIN_EDITION_SOURCES main/identity.cpp)

# The folders each layer may include from.
set(QUOR_LAYER_board board)
set(QUOR_LAYER_eval board eval)
set(QUOR_LAYER_book board book)
set(QUOR_LAYER_search board eval book search)
set(QUOR_LAYER_main board eval book search main)

foreach(layer board eval book search main)
  set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder ${QUOR_LAYER_${layer}})
    if(NOT EXISTS "${root}/${folder}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
endforeach()

function(quor_sources_of out)
  list(TRANSFORM ARGN PREPEND "${PROJECT_SOURCE_DIR}/" OUTPUT_VARIABLE paths)
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# One layer library: its sources, its include root, the options of the variant.
function(quor_layer_library target kind layer options definitions)
  quor_sources_of(sources ${ARGN})
  add_library(${target} ${kind} ${sources})
  target_include_directories(${target} PRIVATE "${CMAKE_BINARY_DIR}/layers/${layer}")
  target_compile_options(${target} PRIVATE ${options})
  target_compile_definitions(${target} PRIVATE ${definitions})
endfunction()

# quor_add_engine(VARIANT <suffix> [CHECKED] [OPTIONS ...] [EDITIONS ...])
# builds every layer once and the edition code once per edition, and defines
# quor_engine<suffix><N> for each edition: an interface library that carries
# the edition's objects and the layers, and the whole source tree as include
# root for the programs' main and for tests.
function(quor_add_engine)
  cmake_parse_arguments(ARG "CHECKED" "VARIANT" "OPTIONS;EDITIONS" ${ARGN})
  set(v "${ARG_VARIANT}")
  set(defs "")
  if(ARG_CHECKED)
    list(APPEND defs QUOR_CHECKED)
  endif()
  if(NOT ARG_EDITIONS)
    set(ARG_EDITIONS 1 2 3)
  endif()

  quor_layer_library(quor_board${v} STATIC board "${ARG_OPTIONS}" "${defs}" ${QUOR_BOARD_SOURCES})
  quor_layer_library(quor_eval${v} STATIC eval "${ARG_OPTIONS}" "${defs}" ${QUOR_EVAL_SOURCES})
  target_link_libraries(quor_eval${v} PUBLIC quor_board${v})
  quor_layer_library(quor_book${v} STATIC book "${ARG_OPTIONS}" "${defs}" ${QUOR_BOOK_SOURCES})
  target_link_libraries(quor_book${v} PUBLIC quor_board${v})
  quor_layer_library(quor_search${v} STATIC search "${ARG_OPTIONS}" "${defs}" ${QUOR_SEARCH_SOURCES})
  target_link_libraries(quor_search${v} PUBLIC quor_eval${v} quor_book${v} quor_board${v})
  quor_layer_library(quor_main${v} STATIC main "${ARG_OPTIONS}" "${defs}" ${QUOR_MAIN_SOURCES})
  # XBoard and UCI mode read their input on a thread of their own.
  target_link_libraries(quor_main${v} PUBLIC quor_search${v} quor_eval${v} quor_book${v} quor_board${v}
                        Threads::Threads)

  foreach(edition ${ARG_EDITIONS})
    set(edefs ${defs} QUOR_EDITION=${edition})
    quor_layer_library(quor_board${v}_edition${edition} OBJECT board "${ARG_OPTIONS}" "${edefs}"
                       ${QUOR_BOARD_EDITION_SOURCES})
    quor_layer_library(quor_search${v}_edition${edition} OBJECT search "${ARG_OPTIONS}" "${edefs}"
                       ${QUOR_SEARCH_EDITION_SOURCES})
    quor_layer_library(quor_main${v}_edition${edition} OBJECT main "${ARG_OPTIONS}" "${edefs}"
                       ${QUOR_MAIN_EDITION_SOURCES})

    # The edition's objects come first on the link line, so the layers'
    # archives find the edition's functions whichever layer calls them.
    set(engine quor_engine${v}${edition})
    add_library(${engine} INTERFACE)
    target_sources(${engine} INTERFACE
      $<TARGET_OBJECTS:quor_board${v}_edition${edition}>
      $<TARGET_OBJECTS:quor_search${v}_edition${edition}>
      $<TARGET_OBJECTS:quor_main${v}_edition${edition}>)
    target_link_libraries(${engine} INTERFACE quor_main${v})
    target_include_directories(${engine} INTERFACE ${PROJECT_SOURCE_DIR})
    target_compile_options(${engine} INTERFACE ${ARG_OPTIONS})
    target_compile_definitions(${engine} INTERFACE ${defs})
  endforeach()
endfunction()
