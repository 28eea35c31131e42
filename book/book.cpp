#include "book/book.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "board/game_record.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "book/beside_program.h"
#include "book/data_folder.h"

namespace quor {

namespace {

// The book as it was read when it was opened: the kept text of each line
// (book.h), one line after another, each ended by a NUL. It is a setting of
// the program, like the game-move limits, and no part of the game: it lives
// here, outside GameState, with a fixed capacity; the pages it does not use
// are never touched.
struct BookStore {
  char text[BOOK_MAX_TEXT];
  int size = 0;       // bytes of text used
  bool open = false;  // a book has been read
  bool cut = false;   // the file held more than the store keeps
};
BookStore store;

struct Candidate {
  Move move;
  int votes;
};

struct CandidateTable {
  Candidate entries[BOOK_MAX_CANDIDATES];
  int count = 0;
  int total_votes = 0;

  // One more line continues with `move`. A 51st distinct move is ignored,
  // and so is its line.
  void vote(Move move) {
    for (int i = 0; i < count; ++i) {
      if (entries[i].move == move) {
        ++entries[i].votes;
        ++total_votes;
        return;
      }
    }
    if (count == BOOK_MAX_CANDIDATES) return;
    entries[count++] = Candidate{move, 1};
    ++total_votes;
  }
};

// The moves played since the start, each followed by one space. At most 26
// moves of 5 characters and a space: well inside the buffer.
void build_game_text(char* text) {
  int length = 0;
  text[0] = '\0';
  for (int i = 0; i < game.game_ply; ++i)
    length +=
        std::snprintf(text + length, BOOK_LINE_SIZE - length, "%s ", move_to_text(game.game_record[i].move));
}

// Reads one line of the book whole, however long: its first size - 1
// characters are kept (the line end among them when it fits) and the rest of
// a longer line is dropped, so no tail of it counts as a line of its own. A
// NUL ends the line's text: what follows it is dropped too. Returns the
// length kept, or -1 at the end of the file (or on a read error).
int read_book_line(std::FILE* file, char* line, int size) {
  int c = std::getc(file);
  if (c == EOF) return -1;
  int length = 0;
  bool ended = false;  // a NUL was read
  for (; c != EOF; c = std::getc(file)) {
    if (c == '\0') ended = true;
    if (!ended && length < size - 1) line[length++] = char(c);
    if (c == '\n') break;
  }
  line[length] = '\0';
  return length;
}

// Keeps each line of `file` in the store, up to its capacity.
void read_into_store(std::FILE* file) {
  char line[BOOK_LINE_SIZE];
  int length;
  while ((length = read_book_line(file, line, sizeof line)) >= 0) {
    if (store.size + length + 1 > BOOK_MAX_TEXT) {
      store.cut = true;
      return;
    }
    std::memcpy(store.text + store.size, line, length + 1);
    store.size += length + 1;
  }
}

// The root move the line continues with, when it is a legal move here.
bool continuation_of(const char* line, const char* game_text, Move* move) {
  if (!book_line_matches(game_text, line)) return false;
  const int index = match_move_text(line + std::strlen(game_text));
  if (index < 0) return false;
  *move = game.move_stack[index].move;
  // A pseudo-legal move that leaves the king attacked is no book move.
  return move_is_legal(*move);
}

// The file at `path` when it is a regular file that can be read, else
// null. It is opened without waiting (a FIFO would wait for a writer for
// ever) and judged by what was opened, not by its name: a FIFO, a device such as
// /dev/zero (which never ends) or a directory is no book. A link to a
// regular file is followed.
std::FILE* open_regular_book_file(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);  // plain reads from here on
  std::FILE* file = ::fdopen(fd, "r");
  if (!file) ::close(fd);
  return file;
}

}  // namespace

void book_open() {
  if (!book_open_path("book.txt"))
    std::printf("Opening book missing.\n");
  else if (book_cut_short())
    std::printf("Opening book too large: only its first %d bytes are used.\n", BOOK_MAX_TEXT);
}

bool book_open_path(const char* path) {
  std::srand(unsigned(std::time(nullptr)));
  book_close();
  if (!*path) return false;
  std::FILE* file = open_regular_book_file(path);
  char elsewhere[4096];
  if (!file && path[0] != '/' && path_beside_program(path, elsewhere, sizeof elsewhere))
    file = open_regular_book_file(elsewhere);
  if (!file && path[0] != '/' && path_in_data_folder(path, elsewhere, sizeof elsewhere))
    file = open_regular_book_file(elsewhere);
  if (!file) return false;
  book_read(file);
  std::fclose(file);
  return true;
}

void book_read(std::FILE* file) {
  book_close();
  read_into_store(file);
  store.open = true;
}

bool book_is_open() { return store.open; }

bool book_cut_short() { return store.open && store.cut; }

void book_close() {
  store.size = 0;
  store.open = store.cut = false;
}

bool book_line_matches(const char* game_text, const char* line) {
  for (int i = 0; game_text[i]; ++i)
    if (line[i] != game_text[i]) return false;  // also stops at the end of the line
  return true;
}

int book_moves(BookMove* moves) {
  // The lines are games from the start position: they say nothing about a
  // game set up anywhere else, or one whose first moves are forgotten.
  if (!store.open || game.game_ply > BOOK_MAX_GAME_PLY || !record_is_game_from_start()) return 0;
  char game_text[BOOK_LINE_SIZE];
  build_game_text(game_text);

  CandidateTable candidates;
  Move move;
  for (const char* line = store.text; line < store.text + store.size; line += std::strlen(line) + 1)
    if (continuation_of(line, game_text, &move)) candidates.vote(move);
  for (int i = 0; i < candidates.count; ++i)
    moves[i] = BookMove{candidates.entries[i].move, candidates.entries[i].votes};
  return candidates.count;
}

Move book_choose_move() {
  BookMove moves[BOOK_MAX_CANDIDATES];
  const int count = book_moves(moves);
  int total_votes = 0;
  for (int i = 0; i < count; ++i) total_votes += moves[i].lines;
  if (count == 0) return BOOK_NO_MOVE;

  int r = std::rand() % total_votes;
  for (int i = 0; i < count; ++i) {
    r -= moves[i].lines;
    if (r < 0) return moves[i].move;
  }
  return moves[count - 1].move;  // not reached: r starts below the total
}

}  // namespace quor
