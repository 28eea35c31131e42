# The engine's layers, each a static library that links only what lies below
# it:
#
#   text    blanks, words, whole numbers,      (nothing)
#           case-insensitive compare
#   board   state, rules, move text            text
#   eval    static evaluation                  board
#   book    the opening book                   board
#   search  driver, searches, exchange, clock  eval, book, board
#   input   tokens, numbers and lines of the   search and below
#           input; the reader thread of XBoard
#           and UCI mode
#   game    the game API, result, benchmark,   input and below
#           identity, the option table, score
#           units, the perft divide
#   console the console and its play           game and below
#   xboard  XBoard mode                        game and below
#   uci     UCI mode (position, go, perft)     game and below
#   app     which protocol the program speaks  console, xboard, uci and below
#
# text/ is plain C++ with nothing of chess and nothing of input or output:
# every layer splits and reads its text with it, so that a word, a blank and
# a number mean the same in a FEN text, an option's value and a command.
# input/ reads the input stream itself (tokens, lines, the reader thread).
#
# The three protocols sit side by side and none sees another: the console
# and XBoard mode return what they heard, and app/ hands over.
#
# What more than one front end needs lives in game/ (the option table, a
# score in centipawns and moves to mate, the perft divide), and each
# protocol's own words live in its folder: UCI's "cp"/"mate" score and
# "option name" lines in uci/, XBoard's 100000 + N mate score and
# "feature option=" lines in xboard/. Nothing below game/ writes a
# protocol's text: the search reports what it found (search/report.h).
#
# A layer's sources see only the folders of the layers they may use: each
# library's include root is a folder of links to exactly those folders, and
# the project root itself is on no library's include path. So an include
# that looks up a layer fails to compile.
#
# Code that reads the edition (kEdition) is built once per edition as a small
# object library; everything else is built once. quor_engine<variant><N> puts
# one edition together for the programs and the tests.

set(QUOR_TEXT_SOURCES text/words.cpp text/numbers.cpp)
set(QUOR_BOARD_SOURCES
  board/game_state.cpp board/internal/placement.cpp board/hash.cpp board/fen.cpp board/attack.cpp board/make_move.cpp
  board/side_swap.cpp board/repetition.cpp board/game_record.cpp board/debug_check.cpp board/move_text.cpp
  board/legality.cpp board/perft.cpp)
set(QUOR_BOARD_EDITION_SOURCES board/movegen.cpp)
set(QUOR_EVAL_SOURCES eval/evaluate.cpp eval/pawn_structure.cpp eval/king_safety.cpp)
set(QUOR_BOOK_SOURCES book/book.cpp book/beside_program.cpp book/data_folder.cpp)
set(QUOR_SEARCH_SOURCES
  search/clock.cpp search/see.cpp search/move_order.cpp search/root_moves.cpp search/alpha_beta.cpp
  search/report.cpp search/driver.cpp search/multipv.cpp
  search/level.cpp search/level_pace.cpp search/level_search.cpp)
set(QUOR_SEARCH_EDITION_SOURCES search/capture_search.cpp)
set(QUOR_INPUT_SOURCES input/input.cpp input/input_reader.cpp)
set(QUOR_GAME_SOURCES game/result.cpp game/game.cpp game/score_units.cpp game/perft_divide.cpp game/bench.cpp game/engine_options.cpp game/chosen_level.cpp game/move_entry_reply.cpp)
set(QUOR_GAME_EDITION_SOURCES game/identity.cpp)
set(QUOR_CONSOLE_SOURCES console/console.cpp console/console_play.cpp console/thinking_table.cpp)
set(QUOR_XBOARD_SOURCES xboard/xboard.cpp xboard/xboard_options.cpp xboard/xboard_thinking.cpp)
set(QUOR_UCI_SOURCES uci/uci.cpp uci/uci_options.cpp uci/uci_info.cpp uci/uci_position.cpp uci/uci_go.cpp)
set(QUOR_APP_SOURCES app/modes.cpp)

# The folders each layer may include from.
set(QUOR_LAYER_text text)
set(QUOR_LAYER_board text board)
set(QUOR_LAYER_eval text board eval)
set(QUOR_LAYER_book text board book)
set(QUOR_LAYER_search text board eval book search)
set(QUOR_LAYER_input text board eval book search input)
set(QUOR_LAYER_game text board eval book search input game)
set(QUOR_LAYER_console text board eval book search input game console)
set(QUOR_LAYER_xboard text board eval book search input game xboard)
set(QUOR_LAYER_uci text board eval book search input game uci)
set(QUOR_LAYER_app text board eval book search input game console xboard uci app)

# board/internal/ (the placement helpers and the state rebuild) is board's
# own: the layers above see board/ as a folder of links to its files, without
# internal/. The tests' include root is the source tree, so white-box tests
# still reach it. A header added to board/ needs a fresh cmake run to show.
file(GLOB QUOR_BOARD_PUBLIC_FILES CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/board"
     "${PROJECT_SOURCE_DIR}/board/*.h")

foreach(layer text board eval book search input game console xboard uci app)
  set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder ${QUOR_LAYER_${layer}})
    if(folder STREQUAL "board" AND NOT layer STREQUAL "board")
      if(IS_SYMLINK "${root}/board")
        file(REMOVE "${root}/board")
      endif()
      file(MAKE_DIRECTORY "${root}/board")
      foreach(header ${QUOR_BOARD_PUBLIC_FILES})
        if(NOT EXISTS "${root}/board/${header}")
          file(CREATE_LINK "${PROJECT_SOURCE_DIR}/board/${header}" "${root}/board/${header}" SYMBOLIC)
        endif()
      endforeach()
    elseif(NOT EXISTS "${root}/${folder}")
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
    # The position check after every change, and the standard library's own
    # checks of its containers' bounds and preconditions.
    list(APPEND defs QUOR_CHECKED _GLIBCXX_ASSERTIONS)
  endif()
  if(NOT ARG_EDITIONS)
    set(ARG_EDITIONS 1 2 3)
  endif()

  quor_layer_library(quor_text${v} STATIC text "${ARG_OPTIONS}" "${defs}" ${QUOR_TEXT_SOURCES})
  quor_layer_library(quor_board${v} STATIC board "${ARG_OPTIONS}" "${defs}" ${QUOR_BOARD_SOURCES})
  target_link_libraries(quor_board${v} PUBLIC quor_text${v})
  quor_layer_library(quor_eval${v} STATIC eval "${ARG_OPTIONS}" "${defs}" ${QUOR_EVAL_SOURCES})
  target_link_libraries(quor_eval${v} PUBLIC quor_board${v})
  quor_layer_library(quor_book${v} STATIC book "${ARG_OPTIONS}" "${defs}" ${QUOR_BOOK_SOURCES})
  target_link_libraries(quor_book${v} PUBLIC quor_board${v})
  quor_layer_library(quor_search${v} STATIC search "${ARG_OPTIONS}" "${defs}" ${QUOR_SEARCH_SOURCES})
  target_link_libraries(quor_search${v} PUBLIC quor_eval${v} quor_book${v} quor_board${v})
  quor_layer_library(quor_input${v} STATIC input "${ARG_OPTIONS}" "${defs}" ${QUOR_INPUT_SOURCES})
  # XBoard and UCI mode read their input on a thread of their own.
  target_link_libraries(quor_input${v} PUBLIC quor_search${v} Threads::Threads)
  quor_layer_library(quor_game${v} STATIC game "${ARG_OPTIONS}" "${defs}" ${QUOR_GAME_SOURCES})
  target_link_libraries(quor_game${v} PUBLIC quor_input${v} quor_search${v})
  foreach(front console xboard uci)
    string(TOUPPER ${front} FRONT)
    quor_layer_library(quor_${front}${v} STATIC ${front} "${ARG_OPTIONS}" "${defs}" ${QUOR_${FRONT}_SOURCES})
    target_link_libraries(quor_${front}${v} PUBLIC quor_game${v})
  endforeach()
  quor_layer_library(quor_app${v} STATIC app "${ARG_OPTIONS}" "${defs}" ${QUOR_APP_SOURCES})
  target_link_libraries(quor_app${v} PUBLIC quor_console${v} quor_xboard${v} quor_uci${v})

  foreach(edition ${ARG_EDITIONS})
    set(edefs ${defs} QUOR_EDITION=${edition})
    quor_layer_library(quor_board${v}_edition${edition} OBJECT board "${ARG_OPTIONS}" "${edefs}"
                       ${QUOR_BOARD_EDITION_SOURCES})
    quor_layer_library(quor_search${v}_edition${edition} OBJECT search "${ARG_OPTIONS}" "${edefs}"
                       ${QUOR_SEARCH_EDITION_SOURCES})
    quor_layer_library(quor_game${v}_edition${edition} OBJECT game "${ARG_OPTIONS}" "${edefs}"
                       ${QUOR_GAME_EDITION_SOURCES})

    # The edition's objects come first on the link line, so the layers'
    # archives find the edition's functions whichever layer calls them.
    set(engine quor_engine${v}${edition})
    add_library(${engine} INTERFACE)
    target_sources(${engine} INTERFACE
      $<TARGET_OBJECTS:quor_board${v}_edition${edition}>
      $<TARGET_OBJECTS:quor_search${v}_edition${edition}>
      $<TARGET_OBJECTS:quor_game${v}_edition${edition}>)
    target_link_libraries(${engine} INTERFACE quor_app${v})
    target_include_directories(${engine} INTERFACE ${PROJECT_SOURCE_DIR})
    target_compile_options(${engine} INTERFACE ${ARG_OPTIONS})
    target_compile_definitions(${engine} INTERFACE ${defs})
  endforeach()
endfunction()
