// XBoard mode, the engine side of the protocol: feature negotiation, the
// engine's moves, the commands that set up and take back positions, limits
// and analysis, the server commands, and lines it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "board/edition.h"
#include "board/game_state.h"
#include "board/tables.h"
#include "book/book.h"
#include "console/thinking_table.h"
#include "game/game.h"
#include "search/clock.h"
#include "search/level.h"
#include "search/search.h"
#include "tests/support/frontend_session.h"
#include "tests/support/position.h"
#include "tests/support/program_session.h"
#include "tests/support/run_program.h"
#include "tests/support/search_support.h"
#include "tests/support/thinking_output.h"

namespace quor::test {

namespace {

constexpr int SESSION_TIMEOUT_SECONDS = 30;  // each session takes well under a second
constexpr char MOVE_PATTERN[] = "([a-h][1-8][a-h][1-8][nbrq]?)";

// What XBoard mode wrote in reply to `script` piped in whole, after the
// console's start-up and XBoard's opening empty line.
std::string piped_replies(const std::string& script, const std::string& book_dir = "") {
  const ProgramRun run = run_quor("xboard\n" + script, book_dir, SESSION_TIMEOUT_SECONDS);
  EXPECT_EQ(run.exit_status, 0) << "script: " << script;
  EXPECT_EQ(run.errors, "");
  const std::string prefix = startup_text(!book_dir.empty()) + "\n";
  EXPECT_EQ(run.output.compare(0, prefix.size(), prefix), 0) << run.output;
  return run.output.substr(std::min(prefix.size(), run.output.size()));
}

// The pings the piped scripts are fed with, numbered from here.
constexpr int FIRST_ORDER_PING = 900001;

// The replies of XBoard mode to `script`, piped in whole with "ping N" after
// every line (but "quit"). Every line is carried out before the next, and a
// ping is answered once every line before it has been: so the pongs come in
// order, the last one last, and each after what the lines before it owed,
// the engine's move among them; then they are taken out. What is left is
// what a program that read one line at a time, and read nothing while it
// thought, wrote in reply to the script.
std::string xboard_replies(const std::string& script, const std::string& book_dir = "") {
  std::string fed;
  int pings = 0;
  bool quits = false;
  for (const std::string& line : split_lines(script)) {
    fed += line + "\n";
    quits = line.rfind("quit", 0) == 0;
    if (!quits) fed += "ping " + std::to_string(FIRST_ORDER_PING + pings++) + "\n";
  }
  std::string replies;
  int pongs = 0;
  bool after_last_pong = false;
  for (const std::string& line : split_lines(piped_replies(fed, book_dir))) {
    if (line == "pong " + std::to_string(FIRST_ORDER_PING + pongs)) {
      ++pongs;
      after_last_pong = pongs == pings;
      continue;
    }
    EXPECT_FALSE(after_last_pong && !quits) << line << " came after the last pong; script: " << script;
    replies += line + "\n";
  }
  EXPECT_EQ(pongs, pings) << "script: " << script;
  return replies;
}

}  // namespace

TEST(Xboard, ProtoverAnnouncesTheFeatures) {
  // The Elo a GUI starts from: 1500, within the calibrated table's range.
  const int default_elo = std::min(std::max(1500, level_elo_min()), level_elo_max());
  const std::string features = std::string("\nfeature colors=1\n") + "feature myname=\"QUOR " +
                               char('0' + kEdition) + " by Velden\"\n" +
                               "feature sigint=0\n"
                               "feature sigterm=0\n"
                               "feature time=1\n"
                               "feature pause=0\n"
                               "feature variants=\"normal,nocastle\"\n"
                               "feature ping=1\n"
                               "feature random=0\n"
                               "feature name=0\n"
                               "feature reuse=0\n"
                               "feature setboard=1\n"
                               "feature ics=1\n"
                               "feature option=\"MultiPV -spin 1 1 16\"\n"
                               "feature option=\"Skill Level -spin 20 0 20\"\n"
                               "feature option=\"UCI_LimitStrength -check 0\"\n" +
                               "feature option=\"UCI_Elo -spin " + std::to_string(default_elo) + " " +
                               std::to_string(level_elo_min()) + " " + std::to_string(level_elo_max()) +
                               "\"\n"
                               "feature option=\"Human Pace -check 1\"\n"
                               "feature analyze=1\n"
                               "feature done=1\n";
  EXPECT_EQ(xboard_replies("protover 2\n"), features);
  // It then goes on reading commands.
  EXPECT_EQ(xboard_replies("protover 2\nping 1\n"), features + "pong 1\n");
}

// When the engine has the move it answers with "move" and its move, which
// must be legal in the position the front end has set up. Each part of a
// script gets one move, and the next part is sent only after it, as a front
// end waits for the engine (a line that changes the game while the engine
// thinks gives its move up).
TEST(Xboard, EngineMoves) {
  const struct {
    std::vector<std::string> parts;
    std::vector<std::string> moves;  // the game; "1", "2": the engine's moves in order
  } cases[] = {
      {{"new\nsd 2\ne2e4\n"}, {"e2e4", "1"}},
      {{"new\nsd 2\ngo\n"}, {"1"}},
      // No reply in force mode, until go.
      {{"new\nforce\ne2e4\ne7e5\ng1f3\nsd 2\ngo\n"}, {"e2e4", "e7e5", "g1f3", "1"}},
      // "remove" takes back a move of each side, and the engine keeps Black.
      {{"new\nsd 1\ne2e4\n", "remove\nd2d4\n"}, {"d2d4", "2"}},
      // "undo" takes back the engine's own move: Black to move, so it moves again.
      {{"new\nsd 1\ne2e4\n", "undo\n"}, {"e2e4", "2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parts[0]);
    ProgramSession quor(program_path());
    quor.send("xboard\nping 1\n");
    ASSERT_TRUE(quor.wait_for("pong 1"));  // past the console's start-up lines
    std::vector<std::string> engine_moves;
    for (const std::string& part : c.parts) {
      quor.send(part);
      std::string line;
      ASSERT_TRUE(quor.wait_for(std::string("move ") + MOVE_PATTERN, &line));
      EXPECT_EQ(quor.taken().size(), 1u) << quor.taken()[0];  // nothing but the move
      engine_moves.push_back(line.substr(5));
    }
    std::vector<std::string> game_moves;
    for (const std::string& move : c.moves)
      game_moves.push_back(move == "1" ? engine_moves[0] : move == "2" ? engine_moves[1] : move);
    replay(START_FEN, game_moves);
    quor.send("quit\n");
    EXPECT_EQ(quor.wait_for_exit(), 0);
  }
}

// Whatever the limits and the position, the engine answers with a legal move
// when it has one, and the front end never waits in vain: a crowd of queens
// (whose static score exceeds anything short of a mate) for either side, no
// depth at all, a clock that leaves no time for the move, and thirty queens
// whose first capture search outlasts the clock.
TEST(Xboard, AlwaysAMoveWhenThereIsOne) {
  const char* queens = "7k/6N1/8/8/8/8/QQRRBBN1/QQQQQQQK";
  const char* thirty_queens = "qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ w - -";
  const struct {
    std::string fen;
    const char* limits;
  } cases[] = {
      {queens + std::string(" w - -"), ""},
      {queens + std::string(" b - -"), ""},
      {queens + std::string(" w - -"), "time 5\n"},
      {START_FEN, "sd 0\n"},
      {START_FEN, "sd -1\n"},
      {START_FEN, "time 5\n"},
      {thirty_queens, "time 5\n"},
      {thirty_queens, "time 100\n"},
  };
  for (const auto& c : cases) {
    const std::string replies = xboard_replies("setboard " + c.fen + "\n" + c.limits + "go\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        replies, m, std::regex(std::string("move ") + MOVE_PATTERN + "\n(1-0 \\{White mates\\}\n)?")))
        << c.fen << " " << c.limits << "\n"
        << replies;
    replay(c.fen, {m[1].str()});
  }
}

// "white" and "black" set the side to move and give the engine the other one.
// The engine's answer must be legal in the game as it really stands: a
// change of the side to move is never taken back into a wrong position, and
// never leaves a king to be taken.
TEST(Xboard, WhiteAndBlackSetTheSides) {
  const std::string answer = std::string("move ") + MOVE_PATTERN + "\n";
  const struct {
    const char* script;
    std::string replies;  // regular expression; its one group is the engine's move
    const char* fen;
    std::vector<std::string> moves;  // "1": the engine's move
  } cases[] = {
      // The first move is the wrong side's; the second is the right one's and
      // gets the engine's answer.
      {"sd 2\nforce\nwhite\ne7e5\ne2e4\n", "Illegal move\\.\n" + answer, START_FEN, {"e2e4", "1"}},
      {"sd 2\nforce\nblack\ne2e4\ne7e5\n",
       "Illegal move\\.\n" + answer,
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -",
       {"e7e5", "1"}},
      // "remove" cannot cross the change of sides: Black answers after 1. e4 e5.
      {"e2e4\ne7e5\nblack\nremove\nsd 2\ngo\n",
       answer,
       "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -",
       {"1"}},
      // Black is in check, so "white" is refused, and Black, still to move,
      // gets out of check.
      {"setboard 4k3/8/8/8/8/8/8/4K2R w - -\nh1h8\nwhite\ngo\n",
       "Error \\(illegal position\\): white\n" + answer,
       "4k2R/8/8/8/8/8/8/4K3 b - -",
       {"1"}},
  };
  for (const auto& c : cases) {
    const std::string replies = xboard_replies(c.script);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(replies, m, std::regex(c.replies))) << "script: " << c.script << "\n"
                                                                     << replies;
    std::vector<std::string> game_moves;
    for (const std::string& move : c.moves) game_moves.push_back(move == "1" ? m[1].str() : move);
    replay(c.fen, game_moves);
  }
}

// With "post" every finished iteration writes "depth score centiseconds
// nodes" and its line; the move played is the first move of the last line.
// "new" keeps "post" and the depth limit.
TEST(Xboard, PostShowsTheThinking) {
  const std::string replies = xboard_replies("post\nsd 3\nnew\ne2e4\n");
  const std::vector<std::string> lines = split_lines(replies);
  ASSERT_EQ(lines.size(), 4u) << replies;
  for (int i = 0; i < 3; ++i) {
    ThinkingLine row;
    ASSERT_TRUE(parse_xboard_line(lines[i], &row)) << lines[i];
    EXPECT_EQ(row.depth, i + 1);
    ASSERT_FALSE(row.pv.empty());
    if (i == 2) {
      EXPECT_EQ(lines[3], "move " + row.pv[0]);
    }
  }
}

// "option NAME=VALUE" sets the options of the features: with MultiPV 3 the
// thinking shows three lines a depth, the first the single-line search's
// line, and the move is its move; a level plays a legal move. A name Quor
// does not have, or a value of the wrong form, is an error.
TEST(Xboard, OptionsSetTheLinesAndTheLevel) {
  const std::string fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
  const auto thinking = [](const std::string& replies, std::string* move) {
    std::vector<ThinkingLine> rows;
    for (const std::string& line : split_lines(replies)) {
      ThinkingLine row;
      if (parse_xboard_line(line, &row)) rows.push_back(row);
      if (line.rfind("move ", 0) == 0) *move = line.substr(5);
    }
    return rows;
  };
  std::string single_move, move;
  const std::vector<ThinkingLine> single =
      thinking(xboard_replies("post\nsd 4\nsetboard " + fen + "\ngo\n"), &single_move);
  const std::vector<ThinkingLine> rows =
      thinking(xboard_replies("option MultiPV=3\npost\nsd 4\nsetboard " + fen + "\ngo\n"), &move);
  ASSERT_EQ(single.size(), 4u);
  ASSERT_EQ(rows.size(), 12u);
  for (int depth = 1; depth <= 4; ++depth) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rows[(depth - 1) * 3 + k].depth, depth);
    EXPECT_EQ(rows[(depth - 1) * 3].pv, single[depth - 1].pv);
    EXPECT_EQ(rows[(depth - 1) * 3].score, single[depth - 1].score);
  }
  EXPECT_EQ(move, single_move);

  // A level plays a legal move, often not the best line's; its last
  // thinking line is the line of the move played (XBoard shows that line
  // as the move's).
  for (const char* level : {"option Skill Level=0\n", "option UCI_LimitStrength=1\noption UCI_Elo=1000\n"}) {
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(level);
      const std::vector<ThinkingLine> level_rows =
          thinking(xboard_replies(std::string(level) + "post\nsd 4\nsetboard " + fen + "\ngo\n"), &move);
      replay(fen, {move});
      ASSERT_FALSE(level_rows.empty());
      EXPECT_EQ(level_rows.back().pv.at(0), move);
    }
  }
  // The book, Move Overhead and Ponder are UCI's options: XBoard runs them
  // with commands of its own and offers none of them.
  EXPECT_EQ(xboard_replies("option Hash=64\noption Skill Level=x\noption UCI_LimitStrength=maybe\n"
                           "option OwnBook=1\n"),
            "Error (unknown option): Hash\n"
            "Error (Skill Level needs a number): option\n"
            "Error (UCI_LimitStrength needs true or false): option\n"
            "Error (unknown option): OwnBook\n");
}

// After an analysis of several lines the board takes every legal move
// again: the later lines, which search the root without the earlier lines'
// moves, once left the root list without them, and the mate the analysis
// had just shown was refused as "Illegal move.".
TEST(XboardAnalysis, SeveralLinesLeaveEveryMoveToPlay) {
  ProgramSession quor(program_path());
  quor.send("xboard\nprotover 2\noption MultiPV=3\npost\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - -\nanalyze\n");
  ASSERT_TRUE(quor.wait_for("2 100001 \\d+ \\d+ a1a8"));  // mate in one
  ASSERT_TRUE(quor.wait_for("2 -?\\d+ \\d+ \\d+ .*"));
  ASSERT_TRUE(quor.wait_for("2 -?\\d+ \\d+ \\d+ .*"));
  quor.send("ping 1\n");
  ASSERT_TRUE(quor.wait_for("pong 1"));
  quor.send("a1a8\nping 2\n");
  ASSERT_TRUE(quor.wait_for("pong 2"));
  for (const std::string& line : quor.taken()) EXPECT_EQ(line.find("Illegal move"), line.npos) << line;
  quor.send("exit\nquit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
}

TEST(Xboard, BookMoveAnswersWithoutSearching) {
  EXPECT_EQ(xboard_replies("post\nnew\ne2e4\n", make_book_dir("e2e4 e7e5\n")), "move e7e5\n");
}

// Result lines after moves; an engine without a move falls silent and stops
// playing; "result" stops it too.
TEST(Xboard, GameEnds) {
  const struct {
    const char* script;
    const char* replies;
  } cases[] = {
      {"setboard k7/2K5/8/8/8/8/8/7R w - -\nh1a1\n", "1-0 {White mates}\n"},
      {"setboard k7/2K5/8/8/8/8/8/7R w - -\ngo\n", "move h1a1\n1-0 {White mates}\n"},
      // "go" in a set-up position that is over already says so, and the
      // engine, without a move, plays no side.
      {"setboard k7/2K5/8/8/8/8/8/R7 b - -\ngo\nping 2\n", "1-0 {White mates}\npong 2\n"},
      {"setboard 7k/5Q2/6K1/8/8/8/8/8 b - -\ngo\nping 3\n", "1/2-1/2 {Stalemate}\npong 3\n"},
      {"new\nsd 1\nresult 1-0 {White resigns}\ne2e4\nping 4\n", "pong 4\n"},
      // A result without its text ends the game all the same, without a word.
      {"new\nsd 1\nresult\ne2e4\nping 5\n", "pong 5\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(xboard_replies(c.script), c.replies) << "script: " << c.script;
}

// Commands with fixed replies, and lines that are no commands.
TEST(Xboard, Replies) {
  const std::string long_word(255, 'x');
  const struct {
    std::string script;
    std::string replies;
  } cases[] = {
      {"ping 7\n", "pong 7\n"},
      // The pong carries the token as it was sent, whatever it holds.
      {"ping 2147483648\nping +8\nping -9.5 x\nping 10:30\n",
       "pong 2147483648\npong +8\npong -9.5\npong 10:30\n"},
      {"name Alice Bob\nics freechess.org\nname Carol\nics -\nname Dave\n",
       "opponent's name is Alice\n"
       "opponent's name is Carol\ntellics say Quor is playing Carol\n"
       "opponent's name is Dave\n"},
      {"variant normal\nvariant nocastle\nvariant suicide\n", "unknown variant\n"},
      {"told Bob hello there\n", "tellics kibitz Bob hello there\n\ntellics draw\n"},
      {"exit\n", "Error (unknown command): exit\n"},  // outside analysis
      // Empty and blank lines are skipped, and do not repeat the line before.
      {"\n   \n\t\nping 3\n  \n", "pong 3\n"},
      // A command may follow blanks; a move may not.
      {"   ping 8\n   e2e4\n", "pong 8\nError (unknown command): e2e4\n"},
      {"xyz\nE2E4\ne2e5\ne7e5\n",
       "Error (unknown command): xyz\nError (unknown command): E2E4\nIllegal move.\nIllegal move.\n"},
      // Words it has no use for get no reply. XBoard shows an error line in
      // a window of its own, so none comes for what a GUI sends to any
      // engine: a draw offer (declined by playing on), the hash size, the
      // threads, pondering.
      {"xboard\naccepted\nrejected\ncomputer\nhard\n.\neasy\n?\nrandom\notim 100\nwhispered\nheardkibitz\n"
       "heardshout\nheardsshout\npost\nnopost\nforce\ndraw\nmemory 64\ncores 4\nponder\nping 1\n",
       "pong 1\n"},
      // A line is read whole however long it is: its first 255 characters
      // count, and nothing of the rest runs as a command (a server relays
      // strangers' chatter in such lines).
      {long_word + "ping 9\nping 10\n", "Error (unknown command): " + long_word + "\npong 10\n"},
      {"heardkibitz " + std::string(243, 'a') + "go\nping 11\n", "pong 11\n"},
      {"heardkibitz " + std::string(243, 'a') + "quit\nping 12\n", "pong 12\n"},
      {"told Bob " + std::string(5000, 'b') + "ping 13\nping 14\n",
       "tellics kibitz Bob " + std::string(246, 'b') + "\ntellics draw\npong 14\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(xboard_replies(c.script), c.replies) << "script: " << c.script;
}

TEST(Xboard, MissingOrMalformedArguments) {
  std::string script, replies;
  for (const char* command : {"st", "sd", "time", "level", "ping", "name", "variant", "setboard"}) {
    script += std::string(command) + "\n";
    replies += std::string("Error (missing argument): ") + command + "\n";
  }
  EXPECT_EQ(xboard_replies(script), replies);
  // No number where one must lead.
  EXPECT_EQ(xboard_replies("st abc\nsd x2\ntime -\nlevel :30\nping   \nsetboard   \n"),
            "Error (missing argument): st\nError (missing argument): sd\nError (missing argument): time\n"
            "Error (missing argument): level\nError (missing argument): ping\n"
            "Error (missing argument): setboard\n");
}

// The position and game record that set-up and take-back commands leave.
TEST(Xboard, SetUpAndTakeBack) {
  const std::string after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
  const struct {
    const char* script;
    const char* replies;
    std::string fen;
    int game_ply;
  } cases[] = {
      {"new\nundo\n", "", START_FEN_WRITTEN, 0},
      {"force\ne2e4\nremove\n", "", after_e4, 1},   // fewer than two moves: nothing
      {"force\nusermove e2e4\n", "", after_e4, 1},  // a move in the form some GUIs send
      {"force\ne2e4\ne7e5\ng1f3\nremove\n", "", after_e4, 1},
      {"force\ne2e4\ne7e5\nundo\n", "", after_e4, 1},
      // "black" gives Black the move; castling rights stay.
      {"force\nblack\n", "", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", 0},
      // A change of the side to move starts afresh: no take-back crosses it
      // (the e2 pawn went back in Black's colour once), and the en-passant
      // square of a pawn of the side to move goes.
      {"e2e4\nwhite\nundo\n", "", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1", 0},
      {"force\ne2e4\ne7e5\nblack\nremove\n", "",
       "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", 0},
      // Naming the side that is to move already changes nothing.
      {"force\ne2e4\nblack\nforce\nundo\n", "", START_FEN_WRITTEN, 0},
      // White to move with Black in check would let White take the king.
      {"setboard 4k3/8/8/8/8/8/8/4K2R w - -\nh1h8\nwhite\n", "Error (illegal position): white\n",
       "4k2R/8/8/8/8/8/8/4K3 b - - 1 1", 1},
      // The position after the change counts among the repetitions: its
      // third occurrence is the draw.
      {"black\nforce\ng8f6\ng1f3\nf6g8\nf3g1\ng8f6\ng1f3\nf6g8\nf3g1\n", "1/2-1/2 {Draw by repetition}\n",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 8 5", 8},
      // A set-up position has an empty game record, and moves are matched
      // against it.
      {"force\ne2e4\nsetboard k7/8/8/8/8/8/8/K6R w - -\nundo\ne2e4\nh1h7\n", "Illegal move.\n",
       "k7/7R/8/8/8/8/8/K7 b - - 1 1", 1},
      {"setboard k7/8/8/8/8/8/8/K6R w - - 5 60\nremove\n", "", "k7/8/8/8/8/8/8/K6R w - - 5 60", 0},
      // The set-up's half-move clock counts: at 99, the next quiet move draws.
      {"force\nsetboard 8/8/8/4k3/8/8/8/R3K3 w - - 99 80\na1a2\n", "1/2-1/2 {Draw by fifty move rule}\n",
       "8/8/8/4k3/8/8/R7/4K3 b - - 100 80", 1},
      // A position no game could reach is refused, and the game goes on
      // from where it was: Black's king in check with White to move, kings
      // side by side, pawns on the first or last rank, a king missing.
      {"force\ne2e4\ne7e5\nsetboard 4k3/4Q3/8/8/8/8/8/4K3 w\nundo\n",
       "tellusererror Illegal position: 4k3/4Q3/8/8/8/8/8/4K3 w\n", after_e4, 1},
      {"force\ne2e4\nsetboard 8/8/8/3kK3/8/8/8/8 w\n",
       "tellusererror Illegal position: 8/8/8/3kK3/8/8/8/8 w\n", after_e4, 1},
      {"force\ne2e4\nsetboard 4k3/8/8/8/8/8/8/P3K3 w - -\nsetboard p3k3/8/8/8/8/8/8/4K3 b - -\n"
       "setboard 4K3/8/8/8/8/8/8/8 w - -\n",
       "tellusererror Illegal position: 4k3/8/8/8/8/8/8/P3K3 w - -\n"
       "tellusererror Illegal position: p3k3/8/8/8/8/8/8/4K3 b - -\n"
       "tellusererror Illegal position: 4K3/8/8/8/8/8/8/8 w - -\n",
       after_e4, 1},
      // Text without FEN's form is refused the same way: a rank of seven
      // squares, a side "x", a third counter.
      {"force\ne2e4\nsetboard 4k3/8/8/8/8/8/8/4K2 w - -\nsetboard 4k3/8/8/8/8/8/8/4K3 x - -\n"
       "setboard 4k3/8/8/8/8/8/8/4K3 w - - 0 1 7\n",
       "tellusererror Illegal position: 4k3/8/8/8/8/8/8/4K2 w - -\n"
       "tellusererror Illegal position: 4k3/8/8/8/8/8/8/4K3 x - -\n"
       "tellusererror Illegal position: 4k3/8/8/8/8/8/8/4K3 w - - 0 1 7\n",
       after_e4, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run_xboard_in_process(c.script + std::string("quit\n")), c.replies) << "script: " << c.script;
    EXPECT_EQ(current_fen(), c.fen) << "script: " << c.script;
    EXPECT_EQ(game.game_ply, c.game_ply) << "script: " << c.script;
  }
}

// The limits st, sd, time, level and analyze leave.
TEST(Xboard, SearchLimits) {
  const char* mate_in_one = "setboard k7/2K5/8/8/8/8/8/7R w - -\nanalyze\n";
  const struct {
    std::string script;
    int budget_ms;
    int depth;
  } cases[] = {
      // "st N": N seconds a move, less a twentieth kept back for writing the
      // move before XBoard's flag falls at N seconds (a tenth of a second
      // at least, and never below 0).
      {"st 5\n", 4750, 32},
      {"st 1\n", 900, 32},
      {"st 0\n", 0, 32},
      {"st 99999999\n", INT_MAX - INT_MAX / 20, 32},
      // A depth and a time limit both hold, in either order; a later clock
      // keeps the depth too.
      {"st 5\nsd 6\n", 4750, 6},
      {"sd 6\nst 5\n", 4750, 6},
      {"sd 2\nlevel 40 5 0\ntime 600\n", 300, 2},
      // After "st" every move gets its time, whatever the clock says, until
      // "level" sets a clock again.
      {"st 30\ntime 3000\n", 28500, 32},
      {"st 30\ntime 3000\nlevel 40 5 0\n", 28500, 32},
      {"st 30\nlevel 40 5 0\ntime 3000\n", 1500, 32},
      {"level 40 5 0\ntime 3000\nst 30\ntime 2000\n", 28500, 32},
      // A twentieth of the remaining centiseconds, in milliseconds, plus the increment.
      {"time 600\n", 300, 32},
      {"level 40 5 0\ntime 600\n", 300, 32},
      {"level 0 2 1\ntime 600\n", 1300, 32},
      // Never more than half the clock: the increment comes only after the move.
      {"level 0 2 1\ntime 19\n", 95, 32},
      // The base in minutes and seconds, the increment with a fraction: at
      // 30 s + 5 s, 1.5 s and the 5 s increment.
      {"level 0 2 1\nlevel 40 0:30 0\ntime 600\n", 300, 32},
      {"level 40 0:30 5\ntime 3000\n", 6500, 32},
      {"level 0 1 0.6\ntime 6000\n", 3600, 32},
      {"level 0 1 1.25\ntime 600\n", 1550, 32},
      {"level 0 1 0.0015\ntime 600\n", 301, 32},  // whole milliseconds
      // The fields are read as a formatted read reads numbers: the reading
      // stops at the first character out of form, where the next field must
      // begin; a field that cannot, or is missing, leaves the increment.
      {"level 0 2 1\nlevel 40 0:3x 5\ntime 600\n", 1300, 32},
      {"level 0 2 1\nlevel 40 1: 5\ntime 600\n", 1300, 32},
      {"level 0 2 1\nlevel 40 5 2.5s\ntime 600\n", 2800, 32},
      {"level 0 2 1\nlevel 40 5\ntime 600\n", 1300, 32},
      {"time 600\nlevel 0 2 1\n", 300, 32},  // level alone changes no limit
      // Commands without their number change nothing.
      {"sd 5\nst\nsd x\ntime\nlevel\n", 33554432, 5},
      {"st 5\nlevel\ntime 600\n", 4750, 32},  // "level" without its fields sets no clock
      // Numbers are read as "%d" reads them: the digits that lead.
      {"sd 3x\n", 33554432, 3},
      {"st 2x\n", 1900, 32},
      {"time 600x\n", 300, 32},
      {"time 1:00\n", 0, 32},  // 1 centisecond left
      {"level 0 2 1x\ntime 600\n", 1300, 32},
      {"level 0 2x 1\ntime 600\n", 300, 32},  // "x" ends the reading before the increment
      // An analysis has limits of its own: the game's stay as they were.
      {mate_in_one, 33554432, 4},
      {std::string("sd 6\n") + mate_in_one + "exit\n", 33554432, 6},
      {mate_in_one + std::string("new\nlevel 0 2 1\n"), 33554432, 4},
      {mate_in_one + std::string("sd 3\n"), 33554432, 3},
      {mate_in_one + std::string("st 2\n"), 1900, 32},
      {mate_in_one + std::string("time 600\n"), 300, 32},
  };
  for (const auto& c : cases) {
    run_xboard_in_process(c.script + "quit\n");
    EXPECT_EQ(game_move_limits().budget_ms, c.budget_ms) << "script: " << c.script;
    EXPECT_EQ(game_move_limits().depth, c.depth) << "script: " << c.script;
  }
}

// Analysis runs until a line ends it: "." is dropped, "exit" leaves analysis
// mode, "quit" ends the program, and a command that changes the position
// starts a fresh analysis of the new position, whose first line is legal
// there. The engine plays no side meanwhile. A book that knows the position
// is not consulted: the analysis searches.
TEST(XboardAnalysis, FollowsTheBoardAndEnds) {
  const char* THINKING = R"(\d+ -?\d+ \d+ \d+( [a-h][1-8][a-h][1-8][nbrq]?)+)";
  ProgramSession quor(program_path(), make_book_dir("e2e4 e7e5\n"));
  quor.send("xboard\nprotover 2\npost\nnew\nforce\nanalyze\n");
  std::string line;
  ThinkingLine row;
  // Waits for a thinking line of at least `depth` and returns it in `row`.
  const auto wait_for_depth = [&](int depth) {
    while (quor.wait_for(THINKING, &line)) {
      if (parse_xboard_line(line, &row) && row.depth >= depth) return true;
    }
    return false;
  };
  ASSERT_TRUE(wait_for_depth(3));

  // "." is no reason to stop: the analysis deepens on without starting over.
  quor.send(".\n");
  const int depth_before = row.depth;
  ASSERT_TRUE(wait_for_depth(depth_before + 1));
  for (const std::string& taken : quor.taken()) {
    ASSERT_TRUE(parse_xboard_line(taken, &row)) << taken;
    EXPECT_GT(row.depth, depth_before);
  }

  const struct {
    const char* command;
    const char* fen;                 // the position analysed after it
    std::vector<std::string> moves;  // played from there
  } changes[] = {
      {"e2e4\n", START_FEN, {"e2e4"}},
      {"e7e5\n", START_FEN, {"e2e4", "e7e5"}},
      {"undo\n", START_FEN, {"e2e4"}},
      {"e7e5\n", START_FEN, {"e2e4", "e7e5"}},
      {"remove\n", START_FEN, {}},
      {"setboard 1rb2rk1/p4ppp/1p1qp1n1/3n2N1/2pP4/2P3P1/PPQ2PBP/R1B1R1K1 w - -\n",
       "1rb2rk1/p4ppp/1p1qp1n1/3n2N1/2pP4/2P3P1/PPQ2PBP/R1B1R1K1 w - -",
       {}},
      {"new\n", START_FEN, {}},
      // "new" gives the engine Black, but it plays no side while it analyses.
      {"e2e4\n", START_FEN, {"e2e4"}},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.command);
    // The analysis under way is past depth 1 (the previous wait saw depth 2
    // or more), so the next depth-1 line is the fresh analysis's.
    quor.send(c.command);
    while (quor.wait_for(THINKING, &line) && !(parse_xboard_line(line, &row) && row.depth == 1)) {
      for (const std::string& taken : quor.taken()) EXPECT_EQ(taken.rfind("move ", 0), std::string::npos);
    }
    std::vector<std::string> line_moves = c.moves;
    line_moves.insert(line_moves.end(), row.pv.begin(), row.pv.end());
    replay(c.fen, line_moves);
    ASSERT_TRUE(wait_for_depth(2));
  }

  // "ping" is answered at once, and the analysis deepens on without starting
  // over (it once started again at depth 1).
  const int depth_at_ping = row.depth;
  quor.send("ping 5\n");
  ASSERT_TRUE(quor.wait_for("pong 5"));
  ASSERT_TRUE(quor.wait_for(THINKING, &line));
  ASSERT_TRUE(parse_xboard_line(line, &row)) << line;
  EXPECT_GT(row.depth, depth_at_ping);
  // Any other line stops the analysis; it is carried out, and the analysis
  // goes on. Once "exit" has ended analysis mode the engine plays again:
  // "new" gave it Black, and Black is to move.
  quor.send("sd 2\nexit\n");
  ASSERT_TRUE(quor.wait_for("move ([a-h][1-8][a-h][1-8][nbrq]?)", &line));
  replay(START_FEN, {"e2e4", line.substr(5)});
  quor.send("quit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
  EXPECT_EQ(quor.errors(), "");
}

// PyChess ends every analysis with "exit" and then an empty board, for
// engines that do not leave analysis on "exit", and shows a warning window
// for any "tellusererror" that does not hold that board's FEN: the refusal
// names the text as it came, and the game stays as it was.
TEST(XboardAnalysis, PychessEndsAnAnalysisWithAnEmptyBoard) {
  ProgramSession quor(program_path());
  quor.send("xboard\nprotover 2\npost\nforce\nsetboard " + std::string(START_FEN_WRITTEN) + "\nanalyze\n");
  ASSERT_TRUE(quor.wait_for(R"(\d+ -?\d+ \d+ \d+ .*)"));
  quor.send("exit\nsetboard 8/8/8/8/8/8/8/8 w - - 0 1\nping 1\n");
  ASSERT_TRUE(quor.wait_for("pong 1"));
  const std::vector<std::string> taken = quor.taken();
  const auto refusal = std::find_if(taken.begin(), taken.end(), [](const std::string& line) {
    return line.rfind("tellusererror", 0) == 0;
  });
  ASSERT_NE(refusal, taken.end());
  EXPECT_EQ(*refusal, "tellusererror Illegal position: 8/8/8/8/8/8/8/8 w - - 0 1");
  EXPECT_EQ(std::count_if(taken.begin(), taken.end(),
                          [](const std::string& line) { return line.rfind("tellusererror", 0) == 0; }),
            1);
  quor.send("e2e4\nping 2\n");  // the start position still stands
  ASSERT_TRUE(quor.wait_for("pong 2"));
  EXPECT_EQ(quor.taken().size(), 1u) << quor.taken()[0];
  quor.send("quit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
}

// "quit" during an analysis ends the program; so does the end of input.
// "exit" right after "analyze" is not lost either.
TEST(XboardAnalysis, EndsOnQuitAndAtTheEndOfInput) {
  for (const char* ending : {"quit\n", "exit\nping 9\n", ""}) {
    SCOPED_TRACE(ending);
    ProgramSession quor(program_path());
    quor.send(std::string("xboard\npost\nanalyze\n") + ending);
    if (*ending == 'e') {
      ASSERT_TRUE(quor.wait_for("pong 9"));
      quor.send("quit\n");
    } else if (*ending == '\0') {
      ASSERT_TRUE(quor.wait_for(R"(\d+ -?\d+ \d+ \d+ .*)"));
      quor.close_input();
    }
    EXPECT_EQ(quor.wait_for_exit(), 0);
  }
}

// An analysis that runs to its end (a mate found: mate in one move shows as
// 100001) leaves the loop reading input as usual; the move it found is not
// played.
TEST(XboardAnalysis, FinishedAnalysisWaitsForInput) {
  ProgramSession quor(program_path());
  quor.send("xboard\npost\nsetboard k7/2K5/8/8/8/8/8/7R w - -\nanalyze\n");
  std::string line;
  ASSERT_TRUE(quor.wait_for(R"(\d+ 100001 \d+ \d+ h1[ah][18])", &line));
  quor.send("ping 3\n");
  ASSERT_TRUE(quor.wait_for("pong 3"));
  EXPECT_EQ(quor.taken().size(), 1u);
  quor.send("exit\nquit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
  EXPECT_TRUE(quor.rest().empty());
}

// What a game search after an analysis thinks: nothing the analysis was
// given or asked survives it. Each game search here has a depth limit, so
// its thinking is exactly that of the same search in a program that never
// analysed: the same depths, scores, node counts and lines. (An analysis
// once left its stop request behind, and every later search ended at its
// first clock poll; and an analysis that "exit" ended before it began left
// its own limits, ten thousand seconds and 96 plies, to the game.)
TEST(XboardAnalysis, LeavesNothingToTheSearchesAfterIt) {
  // The thinking of the game search the script ends with, up to its move,
  // once `ready` (when given) has been seen.
  const auto game_search = [](const std::vector<std::string>& parts, const char* ready) {
    ProgramSession quor(program_path());
    std::vector<ThinkingLine> rows;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      quor.send(parts[i]);
      if (i + 1 < parts.size() && ready) {
        EXPECT_TRUE(quor.wait_for(ready));
      }
    }
    std::string line;
    EXPECT_TRUE(quor.wait_for(std::string("move ") + MOVE_PATTERN, &line));
    for (const std::string& taken : quor.taken()) {
      ThinkingLine row;
      if (!parse_xboard_line(taken, &row)) continue;
      if (row.depth == 1) rows.clear();  // lines before it were the analysis's
      rows.push_back(row);
    }
    quor.send("quit\n");
    EXPECT_EQ(quor.wait_for_exit(), 0);
    return rows;
  };
  const char* DEEP_ENOUGH = R"([3-9] -?\d+ \d+ \d+ .*)";

  // An analysis that ran and that "exit" stopped, then a game search.
  const std::string opening = "xboard\nprotover 2\npost\nnew\nforce\ne2e4\n";
  const auto after_analysis = game_search({opening + "analyze\n", "exit\nsd 5\ngo\n"}, DEEP_ENOUGH);
  const auto without = game_search({opening + "sd 5\ngo\n"}, nullptr);
  ASSERT_FALSE(without.empty());
  EXPECT_EQ(without.back().depth, 5);
  expect_same_thinking(after_analysis, without);

  // "exit" before the analysis began, then a game at the default depth.
  const auto exit_at_once =
      game_search({"xboard\nprotover 2\npost\nanalyze\nexit\nnew\nd2d3\nping 777\n"}, nullptr);
  const auto no_analysis = game_search({"xboard\nprotover 2\npost\nnew\nd2d3\nping 777\n"}, nullptr);
  ASSERT_FALSE(no_analysis.empty());
  EXPECT_EQ(no_analysis.back().depth, 4);
  expect_same_thinking(exit_at_once, no_analysis);
}

// XBoard's thinking lines show the score in hundredths of a pawn, as UCI
// does, where the search (and the console's table) counts a pawn as 90: the
// same search's scores, times 100 / 90 and rounded (halves away from 0). A
// mate in N moves shows as 100000 + N, being mated in N as -100000 - N.
TEST(Xboard, ThinkingInCentipawnsAndMovesToMate) {
  const auto xboard_thinking = [](const std::string& fen, int depth) {
    ProgramSession quor(program_path());
    quor.send("xboard\npost\nsetboard " + fen + "\nsd " + std::to_string(depth) + "\ngo\n");
    std::vector<ThinkingLine> rows;
    EXPECT_TRUE(quor.wait_for(std::string("move ") + MOVE_PATTERN));
    for (const std::string& line : quor.taken()) {
      ThinkingLine row;
      if (parse_xboard_line(line, &row)) rows.push_back(row);
    }
    quor.send("quit\n");
    EXPECT_EQ(quor.wait_for_exit(), 0);
    return rows;
  };
  const std::string middle_game = "1rb2rk1/p4ppp/1p1qp1n1/3n2N1/2pP4/2P3P1/PPQ2PBP/R1B1R1K1 w - -";
  const std::vector<ThinkingLine> rows = xboard_thinking(middle_game, 5);
  set_position(middle_game);
  std::vector<ThinkingLine> table;
  for (const std::string& line : split_lines(run_search(console_table_report(), 5))) {
    ThinkingLine row;
    if (parse_table_line(line, &row)) table.push_back(row);
  }
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_EQ(table.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const int score = table[i].score;
    const int centipawns = (score * 100 + (score >= 0 ? 45 : -45)) / 90;
    EXPECT_EQ(rows[i].score, centipawns) << "depth " << i + 1 << ", score " << score;
    EXPECT_EQ(rows[i].nodes, table[i].nodes);
  }

  const struct {
    const char* fen;
    int score;  // of the last line
  } mates[] = {
      {"k7/2K5/8/8/8/8/8/7R w - -", 100001},    // Rh1-a1 mates
      {"7k/8/8/8/8/8/R7/1R4K1 w - -", 100002},  // mate in two
      {"k7/2K5/8/8/8/8/8/7R b - -", -100001},   // Ka8-a7, Rh1-a1 mate
  };
  for (const auto& m : mates) {
    SCOPED_TRACE(m.fen);
    const std::vector<ThinkingLine> lines = xboard_thinking(m.fen, 6);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().score, m.score);
  }
}

namespace {

// Quor as Black after 1. e4 e5 2. Nf3, thinking on its move under a budget
// of a day a move, once it has written its second thinking line.
void start_long_search(ProgramSession& quor) {
  quor.send("xboard\nprotover 2\npost\nnew\nst 86400\nforce\ne2e4\ne7e5\ng1f3\ngo\n");
  std::string line;
  ThinkingLine row;
  while (quor.wait_for(R"(\d+ -?\d+ \d+ \d+ .*)", &line))
    if (parse_xboard_line(line, &row) && row.depth >= 2) return;
}

const std::vector<std::string> LONG_SEARCH_GAME = {"e2e4", "e7e5", "g1f3"};

}  // namespace

// "?" (Move Now) ends the game search, and the best move found so far is
// played. A "ping" that came while the engine thought is answered after the
// move, as the protocol asks. (The game search once read no input: "?" was
// lost, and the move came when the budget ran out.)
TEST(XboardGameSearch, MoveNowPlaysTheBestMoveSoFar) {
  ProgramSession quor(program_path());
  start_long_search(quor);
  quor.send("?\nping 4\n");
  ASSERT_TRUE(quor.wait_for("pong 4"));
  std::vector<std::string> moves;
  for (const std::string& line : quor.taken())
    if (line.rfind("move ", 0) == 0) moves.push_back(line.substr(5));
  ASSERT_EQ(moves.size(), 1u);  // before the pong
  std::vector<std::string> game = LONG_SEARCH_GAME;
  game.push_back(moves[0]);
  replay(START_FEN, game);
  // The engine is on its opponent's move now and thinks no more.
  quor.send("ping 5\n");
  ASSERT_TRUE(quor.wait_for("pong 5"));
  EXPECT_EQ(quor.taken().size(), 1u) << quor.taken()[0];
  quor.send("quit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
}

// A line that ends the game search ends it without its move, and then takes
// effect, with the lines after it; the "ping" after it is answered once it
// has. Scid sends "new", "setboard" and "go" while the engine still thinks.
TEST(XboardGameSearch, LinesThatChangeTheGameGiveTheMoveUp) {
  const char* scid_fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -";
  const struct {
    std::string lines;               // sent while the engine thinks
    std::string after;               // sent once the ping is answered
    std::string fen;                 // where the game below starts
    std::vector<std::string> moves;  // the game; "1" the engine's move, if it moves
  } cases[] = {
      {"force\n", "b8c6\ngo\n", START_FEN, {"e2e4", "e7e5", "g1f3", "b8c6", "1"}},
      {"new\n", "d2d4\n", START_FEN, {"d2d4", "1"}},
      {"new\nsetboard " + std::string(scid_fen) + "\n", "go\n", scid_fen, {"1"}},
      {"undo\n", "b1c3\n", START_FEN, {"e2e4", "e7e5", "b1c3", "1"}},
      // Black to move again, after 1. e4: the engine thinks afresh, and "?"
      // then asks for its move.
      {"remove\n?\n", "", START_FEN, {"e2e4", "1"}},
      {"result 0-1 {White resigns}\n", "", START_FEN, {}},
      {"result\n", "", START_FEN, {}},
      {"black\n", "b8c6\n", START_FEN, {"e2e4", "e7e5", "g1f3", "b8c6", "1"}},  // the engine takes White
      // "?" came first: the move it asks for is played, and "force" then
      // takes effect (the engine plays no more).
      {"?\nforce\n", "b1c3\n", START_FEN, {"e2e4", "e7e5", "g1f3", "1", "b1c3"}},
      // An edit of the board (which Quor does not take up) starts the search afresh.
      {"edit\n?\n", "", START_FEN, {"e2e4", "e7e5", "g1f3", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    ProgramSession quor(program_path());
    start_long_search(quor);
    quor.send(c.lines + "sd 2\nping 9\n" + c.after + "ping 10\n");
    ASSERT_TRUE(quor.wait_for("pong 10"));
    std::vector<std::string> engine_moves;
    for (const std::string& line : quor.taken())
      if (line.rfind("move ", 0) == 0) engine_moves.push_back(line.substr(5));
    const bool moves = std::find(c.moves.begin(), c.moves.end(), "1") != c.moves.end();
    ASSERT_EQ(engine_moves.size(), moves ? 1u : 0u);
    std::vector<std::string> game;
    for (const std::string& move : c.moves) game.push_back(move == "1" ? engine_moves[0] : move);
    replay(c.fen, game);
    quor.send("quit\n");
    EXPECT_EQ(quor.wait_for_exit(), 0);
  }
}

// A piped script, as a person or a test writes one: every line is carried
// out in its turn, and a line that comes while the engine thinks waits for
// its move. A "ping" is answered after the move; a move is the reply to it
// (the engine then answers that too), never "Illegal move." for coming
// early; and "force" after the ping takes effect only after the move.
TEST(XboardGameSearch, PipedLinesWaitForTheMove) {
  const std::string move = std::string("move ") + MOVE_PATTERN + "\n";
  const struct {
    std::string script;
    std::string replies;            // regular expression; its groups are the engine's moves
    std::vector<std::string> game;  // "1", "2": the engine's moves
  } cases[] = {
      {"new\nsd 3\ngo\nping 1\nquit\n", move + "pong 1\n", {"1"}},
      {"protover 2\nnew\nsd 5\ne2e4\nping 1\nforce\n", "(?:.*\n)*" + move + "pong 1\n", {"e2e4", "1"}},
      {"new\nsd 3\ne2e4\nd2d4\nping 2\n", move + move + "pong 2\n", {"e2e4", "1", "d2d4", "2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string replies = piped_replies(c.script);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(replies, m, std::regex(c.replies))) << replies;
    std::vector<std::string> game;
    for (const std::string& played : c.game)
      game.push_back(played == "1" ? m[1].str() : played == "2" ? m[2].str() : played);
    replay(START_FEN, game);
  }
}

// The end of input (the GUI went away) ends any search at once, and the
// program with it: a move under "st 20" and under a depth no search reaches,
// a hint, an analysis. (The game search and the hint once ran on to their
// limits, an orphan burning a core.)
TEST(XboardGameSearch, EndOfInputEndsEverySearch) {
  for (const char* script : {"post\nnew\nst 20\ngo\n", "post\nnew\nsd 1000000\ngo\n", "new\nst 20\nhint\n",
                             "post\nnew\nanalyze\n"}) {
    SCOPED_TRACE(script);
    ProgramSession quor(program_path());
    quor.send(std::string("xboard\n") + script);
    if (std::string(script).rfind("post", 0) == 0) {
      ASSERT_TRUE(quor.wait_for(R"([2-9] -?\d+ \d+ \d+ .*)"));  // thinking, well past its start
    }
    quor.close_input();
    EXPECT_EQ(quor.wait_for_exit(SESSION_TIMEOUT_SECONDS / 3), 0);
  }
}

// "quit" while the engine thinks ends the program at once, without a move.
TEST(XboardGameSearch, QuitEndsTheProgram) {
  ProgramSession quor(program_path());
  start_long_search(quor);
  quor.send("quit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
  for (const std::string& line : quor.rest()) EXPECT_EQ(line.rfind("move", 0), std::string::npos) << line;
}

// A level's game move on a clock waits for its pace after the search, and
// "?", "quit" and the end of input end the wait at once. "st 3600" gives a
// move an hour, so the pace would take minutes: a move or an exit within the
// reply time-out comes from the line that ended the wait. With "Human Pace"
// off the level moves as soon as its search is done.
TEST(XboardGameSearch, HumanPaceWaitsUntilTold) {
  const std::string level = "xboard\nprotover 2\noption Skill Level=5\npost\nnew\nst 3600\ne2e4\n";
  for (const char* ending : {"?\n", "quit\n", ""}) {
    SCOPED_TRACE(ending);
    ProgramSession quor(program_path());
    quor.send(level);
    ASSERT_TRUE(quor.wait_for(R"(\d+ -?\d+ \d+ \d+ .*)"));
    // The rung's search takes milliseconds; the line comes in the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (*ending) quor.send(ending);
    if (std::string(ending) == "?\n") {
      std::string move;
      ASSERT_TRUE(quor.wait_for("move \\S+", &move));
      replay(START_FEN, {"e2e4", move.substr(5)});
      quor.send("quit\n");
    } else if (!*ending) {
      quor.close_input();
    }
    EXPECT_EQ(quor.wait_for_exit(), 0);
  }
  ProgramSession quor(program_path());
  quor.send(level.substr(0, level.size() - 5) + "option Human Pace=0\ne2e4\n");
  EXPECT_TRUE(quor.wait_for("move \\S+"));
  quor.send("quit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
}

// With no line after it, the hint search runs to its limits. The hint is
// not played: it is still White's move to make.
TEST(Xboard, HintSuggestsAMoveWithoutMakingIt) {
  ProgramSession quor(program_path());
  quor.send("xboard\nsd 1\nhint\n");
  std::string line;
  ASSERT_TRUE(quor.wait_for(std::string("Hint: ") + MOVE_PATTERN, &line));
  const std::string hint = line.substr(6);
  replay(START_FEN, {hint});
  quor.send("force\n" + hint + "\nping 1\n");
  ASSERT_TRUE(quor.wait_for("pong 1"));
  EXPECT_EQ(quor.taken().size(), 1u) << quor.taken()[0];
  quor.send("quit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
  // No hint in a mated position.
  EXPECT_EQ(xboard_replies("setboard k7/2K5/8/8/8/8/8/R7 b - -\nhint\n"), "");
}

// A hint search ends at the next line, and its hint, for a position the
// front end no longer shows, is never sent: the person moved at once after
// asking (under a budget of a day a move), and the engine's answer comes
// as soon as it is asked for with "?". (A hint once blocked for its whole
// budget, then came for the old position: "Illegal hint move".)
TEST(Xboard, HintGivesWayToTheNextLine) {
  ProgramSession quor(program_path());
  quor.send("xboard\nprotover 2\nnew\nst 86400\nhint\n");
  quor.send("e2e4\n?\n");
  std::string line;
  ASSERT_TRUE(quor.wait_for(std::string("move ") + MOVE_PATTERN, &line));
  for (const std::string& taken : quor.taken()) EXPECT_EQ(taken.rfind("Hint", 0), std::string::npos) << taken;
  replay(START_FEN, {"e2e4", line.substr(5)});
  quor.send("quit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
}

// The hint costs the person's clock little. When the game stands where the
// engine's last search expected it, the hint is the reply that search
// expected, the second move of its last line, at once; elsewhere a short
// search gives one. Under "st 86400" a hint once searched a whole day.
TEST(Xboard, HintComesAtOnceFromTheLastLine) {
  const char* after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
  ProgramSession quor(program_path());
  quor.send("xboard\nprotover 2\npost\nforce\nsetboard " + std::string(after_e4) + "\nsd 3\ngo\n");
  std::string line;
  ASSERT_TRUE(quor.wait_for(std::string("move ") + MOVE_PATTERN, &line));
  const std::string engine_move = line.substr(5);
  std::vector<ThinkingLine> rows;
  for (const std::string& taken : quor.taken()) {
    ThinkingLine row;
    if (parse_xboard_line(taken, &row)) rows.push_back(row);
  }
  ASSERT_FALSE(rows.empty());
  ASSERT_GE(rows.back().pv.size(), 2u);
  ASSERT_EQ(rows.back().pv[0], engine_move);
  quor.send("sd 30\nst 86400\nhint\n");
  ASSERT_TRUE(quor.wait_for("Hint: " + rows.back().pv[1]));
  EXPECT_EQ(quor.taken().size(), 1u) << quor.taken()[0];  // no thinking: no search

  // Another position: a short search, its move legal there.
  const char* scid_fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -";
  quor.send("setboard " + std::string(scid_fen) + "\nhint\n");
  ASSERT_TRUE(quor.wait_for(std::string("Hint: ") + MOVE_PATTERN, &line));
  replay(scid_fen, {line.substr(6)});
  quor.send("quit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
}

// "bk" (XBoard's Book button) lists the book's moves for the position, each
// on a line led by a tab with its share of the book's lines, and ends with
// an empty line; where the book knows nothing, a line says so.
TEST(Xboard, BookButtonListsTheBookMoves) {
  const std::string dir = make_book_dir("e2e4 e7e5\ne2e4 c7c5\nd2d4 d7d5\ne2e4 e7e5\n");
  const struct {
    std::string script;
    const char* replies;
  } cases[] = {
      {"new\nbk\n", "\te2e4 75%\n\td2d4 25%\n\n"},
      {"new\nforce\ne2e4\nbk\n", "\te7e5 67%\n\tc7c5 33%\n\n"},
      {"new\nforce\ne2e4\ne7e5\nbk\n", "\tno book move in this position\n\n"},
      {"setboard " + std::string(START_FEN_WRITTEN) + "\nbk\n", "\tno book move in this position\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(xboard_replies(c.script, dir), c.replies) << "script: " << c.script;
}

// A depth limit holds under a clock: cutechess-cli's "depth=2" sends "sd 2"
// once and the clock before every move, and "time" once dropped the depth
// (the first move searched to depth 9 and more).
TEST(Xboard, DepthLimitHoldsUnderAClock) {
  for (const char* limits :
       {"sd 2\nlevel 40 5 0\ntime 30000\notim 30000\n", "level 40 5 0\nsd 2\ntime 30000\notim 30000\n"}) {
    SCOPED_TRACE(limits);
    ProgramSession quor(program_path());
    quor.send(std::string("xboard\nprotover 2\npost\nnew\n") + limits + "e2e4\n");
    ASSERT_TRUE(quor.wait_for(std::string("move ") + MOVE_PATTERN));
    std::vector<ThinkingLine> rows;
    for (const std::string& line : quor.taken()) {
      ThinkingLine row;
      if (parse_xboard_line(line, &row)) rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.back().depth, 2);
    quor.send("quit\n");
    EXPECT_EQ(quor.wait_for_exit(), 0);
  }
}

namespace {

// A clock that moves on a millisecond at every reading: the engine's time
// is then a count of its own readings, the same on any machine.
std::atomic<std::int64_t> counted_ms{0};
ClockReading counting_clock() {
  const std::int64_t ms = ++counted_ms;
  return ClockReading{ms / 1000, int(ms % 1000)};
}

}  // namespace

// After "st N" every move gets N seconds, whatever the clock XBoard sends
// before each move says ("-st 30" sends "st 30", then "time 3000" before
// every move, and the move took a twentieth of that), until "level" sets a
// clock again. The limits are set through XBoard mode, and the move is the
// engine's turn under them; the time it took is read on the engine's own
// clock, from the search's start to its end at the deadline's poll.
TEST(Xboard, FixedTimePerMoveHoldsAgainstTheClock) {
  const struct {
    const char* limits;
    int budget_ms;
  } cases[] = {
      {"st 1\ntime 100\n", 900},  // a second, less the tenth kept back for XBoard's lag
      {"level 40 5 0\ntime 30000\nst 1\ntime 100\n", 900},
      {"st 1\nlevel 40 0:01 0\ntime 100\n", 50},  // a clock again: a twentieth of 1 s
  };
  for (const auto& c : cases) {
    run_xboard_in_process("setboard " + std::string(START_FEN_WRITTEN) + "\n" + c.limits + "quit\n");
    set_clock_source(counting_clock);
    ASSERT_TRUE(play_engine_move(SILENT_REPORT, [](Move) {}));
    const int spent = elapsed_ms(game.search_start_ms, get_ms());
    set_clock_source(nullptr);
    EXPECT_GE(spent, c.budget_ms) << c.limits;
    EXPECT_LT(spent, c.budget_ms + 10) << c.limits;
  }
}

// The book is open until the first "setboard", and stays closed after it. A
// refused "setboard" sets up nothing and leaves the book open.
TEST(Xboard, SetboardClosesTheBookForGood) {
  const std::string dir = make_book_dir("e2e4 e7e5\n");
  WorkingDirectory here(dir);
  book_open();
  run_xboard_in_process("new\nforce\ne2e4\nquit\n", dir);
  EXPECT_TRUE(book_is_open());
  EXPECT_EQ(run_xboard_in_process("setboard 4k3/4Q3/8/8/8/8/8/4K3 w\nnew\ne2e4\nquit\n", dir),
            "tellusererror Illegal position: 4k3/4Q3/8/8/8/8/8/4K3 w\nmove e7e5\n");
  EXPECT_TRUE(book_is_open());
  run_xboard_in_process("setboard " + std::string(START_FEN_WRITTEN) + "\nnew\nquit\n", dir);
  EXPECT_FALSE(book_is_open());
}

// The book's lines are games from the start position: after "white" or
// "black", and in a long game whose first moves are forgotten, the engine
// thinks about its move (the user sees its thinking reach the depth set)
// instead of playing a line's move that was meant for another position.
TEST(Xboard, BookOnlyInAGameFromTheStart) {
  std::string shuffle;  // 300 half-moves of knights out and back: the record slides
  const char* cycle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int i = 0; i < 300; ++i) shuffle += std::string(cycle[i % 4]) + "\n";
  std::string book;
  for (int i = 0; i < 30; ++i) book += std::string(i ? " " : "") + cycle[i % 4];
  book += "\ne7e5\nd2d4\n";
  std::string undo_to_24;  // 200 records kept, 24 left: they read like the book's line
  for (int i = 0; i < 176; ++i) undo_to_24 += "undo\n";
  const struct {
    const char* what;
    std::string script;  // then "post", "sd 2", "go"
    bool from_book;
  } cases[] = {
      {"the start position", "new\n", true},
      {"White given the move after 1. e4", "new\nforce\ne2e4\nwhite\n", false},
      {"Black given the move at the start", "new\nblack\n", false},
      {"a long game taken back to 24 records", "new\nforce\n" + shuffle + undo_to_24, false},
  };
  const std::string dir = make_book_dir(book);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // "quit" only once the move has come: it would end the search unplayed.
    ProgramSession quor(program_path(), dir);
    quor.send("xboard\n" + c.script + "post\nsd 2\ngo\n");
    ASSERT_TRUE(quor.wait_for(std::string("move ") + MOVE_PATTERN));
    bool reached_depth_2 = false;
    for (const std::string& line : quor.taken()) {
      ThinkingLine row;
      if (parse_xboard_line(line, &row) && row.depth == 2) reached_depth_2 = true;
    }
    EXPECT_EQ(reached_depth_2, !c.from_book);
    quor.send("quit\n");
    EXPECT_EQ(quor.wait_for_exit(), 0);
  }
}

// A long game keeps only its recent records (300 half-moves leave 200).
// "undo" and "remove" past them cannot be done: Quor says so, as an error
// and to the user, since the GUI's board has taken the moves back.
TEST(Xboard, TakeBackPastTheKeptRecordsSaysSo) {
  const char* cycle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::string script = "new\nforce\n";
  for (int i = 0; i < 300; ++i) script += std::string(cycle[i % 4]) + "\n";
  std::string undo_199;
  for (int i = 0; i < 199; ++i) undo_199 += "undo\n";
  const std::string replies = xboard_replies(script + "ping 1\n" + undo_199 + "remove\nundo\nundo\nquit\n");
  const std::string told =
      "tellusererror Quor cannot take back moves this far: a long game keeps only its recent moves\n";
  const std::string expected =
      "pong 1\nError (no longer kept): remove\n" + told + "Error (no longer kept): undo\n" + told;
  ASSERT_GE(replies.size(), expected.size());
  EXPECT_EQ(replies.substr(replies.size() - expected.size()), expected);
}

TEST(Xboard, EntryFromTheConsole) {
  // The console's game and the interrupt signal: XBoard starts afresh from
  // the start position and ignores the signal; the console's limits stay.
  const std::string replies = run_console_in_process("e2e4\nst 7\nxboard\nquit\n");
  EXPECT_EQ(replies, "\nquor> \nquor> \n");
  EXPECT_EQ(current_fen(), START_FEN_WRITTEN);
  EXPECT_EQ(game_move_limits().budget_ms, 7000);
  EXPECT_EQ(game_move_limits().depth, 32);
  EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_IGN);
}

}  // namespace quor::test
