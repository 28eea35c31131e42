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

namespace quor {

// The book reads the game record as the game from its start. A long game
// forgets its oldest records, but keeps far more than the book reads, so
// the records left after a slide never pass for a game in the book.
static_assert(GAME_RECORD_SLIDE_AT - GAME_RECORD_SLIDE_BY > BOOK_MAX_GAME_PLY,
              "a game that has forgotten records is past the book");

namespace {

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

// The moves played since set-up, each followed by one space. At most 26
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
// a longer line is dropped, so no tail of it counts as a line of its own.
// False at the end of the file (or on a read error).
bool read_book_line(char* line, int size) {
  int c = std::getc(game.book_file);
  if (c == EOF) return false;
  int length = 0;
  for (; c != EOF; c = std::getc(game.book_file)) {
    if (length < size - 1) line[length++] = char(c);
    if (c == '\n') break;
  }
  line[length] = '\0';
  return true;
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
  if (!book_open_path("book.txt")) std::printf("Opening book missing.\n");
}

bool book_open_path(const char* path) {
  std::srand(unsigned(std::time(nullptr)));
  book_close();
  if (!*path) return false;
  game.book_file = open_regular_book_file(path);
  char beside[4096];
  if (!game.book_file && path[0] != '/' && path_beside_program(path, beside, sizeof beside))
    game.book_file = open_regular_book_file(beside);
  return game.book_file != nullptr;
}

void book_close() {
  if (game.book_file) std::fclose(game.book_file);
  game.book_file = nullptr;
}

int book_line_matches(const char* game_text, const char* line) {
  for (int i = 0; game_text[i]; ++i)
    if (line[i] != game_text[i]) return 0;  // also stops at the end of the line
  return 1;
}

Move book_choose_move() {
  if (!game.book_file || game.game_ply > BOOK_MAX_GAME_PLY) return BOOK_NO_MOVE;
  char game_text[BOOK_LINE_SIZE];
  build_game_text(game_text);

  std::rewind(game.book_file);
  CandidateTable candidates;
  char line[BOOK_LINE_SIZE];
  Move move;
  while (read_book_line(line, sizeof line))
    if (continuation_of(line, game_text, &move)) candidates.vote(move);
  if (candidates.count == 0) return BOOK_NO_MOVE;

  int r = std::rand() % candidates.total_votes;
  for (int i = 0; i < candidates.count; ++i) {
    r -= candidates.entries[i].votes;
    if (r < 0) return candidates.entries[i].move;
  }
  return candidates.entries[candidates.count - 1].move;  // not reached: r starts below the total
}

}  // namespace quor
