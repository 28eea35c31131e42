// The console driven through the real programs: start-up, the commands that
// look at or replace the position, the ways out, and input the buffers do not
// hold.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/frontend_session.h"
#include "tests/support/position.h"
#include "tests/support/run_program.h"

namespace quor::test {

namespace {

constexpr char PROMPT[] = "\nquor> ";

// What the program wrote after its first prompt; the start-up text before it
// must be exact, and the program must end normally and write nothing to
// standard error.
std::string console_replies(const std::string& input) {
  const ProgramRun run = run_quor(input, "", 30);  // each session takes well under a second
  EXPECT_EQ(run.exit_status, 0) << "input: " << input;
  EXPECT_EQ(run.errors, "");
  const std::string startup = startup_text(false);
  EXPECT_EQ(run.output.substr(0, startup.size()), startup);
  return run.output.substr(std::min(startup.size(), run.output.size()));
}

}  // namespace

TEST(Console, StartUpWithABookHasNoMissingBookLine) {
  const ProgramRun run = run_quor("quit\n", make_book_dir("e2e4 e7e5\n"));
  EXPECT_EQ(run.output, startup_text(true));
  EXPECT_EQ(run.exit_status, 0);
}

// A book.txt that is no regular file is a missing book, and start-up goes on
// at once: a FIFO once blocked it for ever.
TEST(Console, StartUpWithABookThatIsNoRegularFile) {
  for (const char* kind : {"fifo", "dir"}) {
    const std::string dir = make_temp_dir();
    const std::string book = dir + "/book.txt";
    ASSERT_EQ(std::string(kind) == "fifo" ? mkfifo(book.c_str(), 0644) : mkdir(book.c_str(), 0755), 0);
    const ProgramRun run = run_quor("quit\n", dir, 30);
    EXPECT_EQ(run.output, startup_text(false)) << kind;
    EXPECT_EQ(run.exit_status, 0) << kind;
  }
}

// A front end may start Quor in any folder: when the working directory has
// no book.txt, the one beside the program is used; the working directory's
// comes first. The build puts the committed book beside the programs.
TEST(Console, BookBesideTheProgram) {
  const std::string program = make_book_dir("e2e4 e7e5\n") + "/quor3";
  ASSERT_TRUE(copy_program(built_program_path(3), program));
  const struct {
    std::string working_dir;
    const char* reply;
  } cases[] = {
      {make_temp_dir(), "e7e5"},
      {make_book_dir("e2e4 c7c5\n"), "c7c5"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_program(program, "e2e4\non\nquit\n", c.working_dir, 30);
    EXPECT_EQ(run.output, startup_text(true) + PROMPT + "Computer's move: " + c.reply + "\n" + PROMPT);
  }

  EXPECT_EQ(run_program(built_program_path(3), "quit\n", "", 30).output, startup_text(true));
  std::ifstream built(std::string(QUOR_PROGRAM_DIR) + "/book.txt", std::ios::binary);
  std::ifstream committed(source_dir() + "/book.txt", std::ios::binary);
  const std::string built_text{std::istreambuf_iterator<char>(built), {}};
  const std::string committed_text{std::istreambuf_iterator<char>(committed), {}};
  EXPECT_FALSE(committed_text.empty());
  EXPECT_EQ(built_text, committed_text);
}

// Every way out ends the program at once with status 0; nothing after it is read.
TEST(Console, WaysOutEndTheProgram) {
  const struct {
    const char* input;
    const char* replies;
  } cases[] = {
      {"", ""},                            // end of input at the first prompt
      {"quit\nd\n", ""},                   // quit writes nothing
      {"bye\nd\n", "Share and enjoy!\n"},  //
      {"bye", "Share and enjoy!\n"},       // no line end after the last word
      {"   \n\t  \n", ""},                 // only white space, then the end
      {"d", nullptr},                      // end of input after a command
      {"xboard\nquit\nd\n", "\n"},         // XBoard mode never returns to the console
      {"xboard\n", "\n"},                  // nor does the end of input there
  };
  for (const auto& c : cases) {
    const std::string replies = console_replies(c.input);
    if (c.replies)
      EXPECT_EQ(replies, c.replies) << "input: " << c.input;
    else
      EXPECT_EQ(replies, start_diagram() + PROMPT) << "input: " << c.input;
  }
}

// One line a command, the descriptions in one column ("level n" once pushed
// its own out of it), "quit" beside "bye".
TEST(Console, HelpListsTheCommands) {
  const std::string help =
      "on        - computer plays for the side to move\n"
      "off       - computer stops playing\n"
      "st n      - search for n seconds per move\n"
      "sd n      - search n ply per move\n"
      "level n   - play at about n Elo (level off: full strength)\n"
      "pace on   - a level takes a person's time on a clock (pace off: at once)\n"
      "undo      - takes back a move\n"
      "new       - starts a new game\n"
      "d         - display the board\n"
      "bench     - run the built-in benchmark\n"
      "bye, quit - exit the program\n"
      "xboard    - switch to XBoard mode\n"
      "uci       - switch to UCI mode\n"
      "sb s      - set board position using s (fen notation)\n"
      "fen       - print the board position as a fen string\n"
      "Enter moves in coordinate notation, e.g., e2e4, e7e8Q\n";
  EXPECT_EQ(console_replies("help\nquit\n"), help + PROMPT);
}

// Words are matched whole and case-sensitively.
TEST(Console, CommandWordsAreMatchedExactly) {
  EXPECT_EQ(console_replies("Help\nhelpx\nquit\n"), std::string("Error (unknown command): Help\n") + PROMPT +
                                                        "Error (unknown command): helpx\n" + PROMPT);
}

TEST(Console, ShowsSetsAndResetsThePosition) {
  const std::string replies = console_replies(
      "d\nfen\n"
      "sb 4k3/8/8/8/8/8/4P3/4K3 b - - 12 40\nfen\nd\n"
      "new\nfen\nquit\n");
  const std::string expected = start_diagram() + PROMPT + START_FEN_WRITTEN + "\n" + PROMPT +
                               // the echo keeps the text as typed; the counters are the set-up's
                               "4k3/8/8/8/8/8/4P3/4K3 b - - 12 40\n" + PROMPT +
                               "4k3/8/8/8/8/8/4P3/4K3 b - - 12 40\n" + PROMPT +
                               board_diagram({"....k...", "........", "........", "........", "........",
                                              "........", "....P...", "....K..."}) +
                               PROMPT + PROMPT + START_FEN_WRITTEN + "\n" + PROMPT;
  EXPECT_EQ(replies, expected);
}

// A set-board line longer than a small line buffer (80 characters here) must
// be taken whole: a cut would set up a truncated text and read the rest of the
// line as commands.
TEST(Console, SetBoardTakesALongLineWhole) {
  const std::string fen = "r1b1k1nr/p1p1qp1p/1pn1b1p1/1N1p1P1B/P1P1P1Q1/1P1P1N1P/6P1/R1B1K2R w KQkq d6 14 37";
  ASSERT_GT(fen.size(), 79u);
  const std::string replies = console_replies("sb " + fen + "\nfen\nquit\n");
  EXPECT_EQ(replies, fen + "\n" + PROMPT + fen + "\n" + PROMPT);
  // However long the line, nothing of it runs as a command. The padding
  // stands where the counters belong, so the text has not FEN's form: it is
  // refused with one line (naming the text as far as the console keeps a
  // line), and the game stays at the start.
  const std::string padded =
      console_replies("sb 4k3/8/8/8/8/8/4P3/4K3 b - - " + std::string(5000, 'x') + " bye\nfen\nquit\n");
  EXPECT_EQ(padded.find("Share and enjoy!"), std::string::npos);
  EXPECT_EQ(padded.rfind("Error (illegal position): 4k3/8/8/8/8/8/4P3/4K3 b - - xxx", 0), 0u);
  EXPECT_EQ(padded.find("Error", 1), std::string::npos);
  const std::string fen_after = std::string(PROMPT) + START_FEN_WRITTEN + "\n" + PROMPT;
  ASSERT_GT(padded.size(), fen_after.size());
  EXPECT_EQ(padded.substr(padded.size() - fen_after.size()), fen_after);
}

// A position no game could reach is refused with one line, and the game
// stays as it was: the move before can still be taken back.
TEST(Console, SetBoardRefusesAnImpossiblePosition) {
  const std::string after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
  for (const char* fen : {"4k3/4Q3/8/8/8/8/8/4K3 w", "8/8/8/3kK3/8/8/8/8 w", "4k3/8/8/8/8/8/8/P3K3 w - -",
                          "p3k3/8/8/8/8/8/8/4K3 b - -", "8/8/8/8/8/8/8/4K3 w - -",
                          // Text without FEN's form: nine ranks, a side "x",
                          // a castling letter "X", an en-passant square on
                          // rank 4, a counter that is no number.
                          "4k3/8/8/8/8/8/8/8/4K3 w", "4k3/8/8/8/8/8/8/4K3 x", "4k3/8/8/8/8/8/8/4K3 w X",
                          "4k3/8/8/8/8/8/8/4K3 w - e4", "4k3/8/8/8/8/8/8/4K3 w - - z"}) {
    EXPECT_EQ(console_replies("e2e4\nsb " + std::string(fen) + "\nfen\nundo\nfen\nquit\n"),
              std::string(PROMPT) + "Error (illegal position): " + fen + "\n" + PROMPT + after_e4 + "\n" +
                  PROMPT + PROMPT + START_FEN_WRITTEN + "\n" + PROMPT)
        << fen;
  }
}

// "sb" with nothing after it on its line reports the missing text, sets up
// nothing and leaves the next line alone.
TEST(Console, SetBoardWithoutAPositionChangesNothing) {
  const std::string after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
  const std::string error = "Error (missing position): sb\n";
  EXPECT_EQ(console_replies("e2e4\nsb\nfen\nquit\n"),
            std::string(PROMPT) + error + PROMPT + after_e4 + "\n" + PROMPT);
  EXPECT_EQ(console_replies("e2e4\nsb   \nfen\nquit\n"),
            std::string(PROMPT) + error + PROMPT + after_e4 + "\n" + PROMPT);
  EXPECT_EQ(console_replies("e2e4\nsb"), std::string(PROMPT) + error + PROMPT);
}

// A token is one blank-delimited word however long it is: only its first 255
// characters are kept, and nothing of the rest is read as another word.
TEST(Console, OverlongTokenIsOneWord) {
  const std::string kept(255, 'x');
  for (const std::string& tail : {std::string("bye"), std::string(5000, 'y')}) {
    EXPECT_EQ(console_replies(kept + tail + "\nfen\nquit\n"),
              "Error (unknown command): " + kept + "\n" + PROMPT + START_FEN_WRITTEN + "\n" + PROMPT)
        << "tail of " << tail.size() << " characters";
  }
}

}  // namespace quor::test
