// UCI mode through the real programs, driven line by line as a GUI drives
// it: the handshake and options, positions, the searches and their limits,
// the answers while a search runs, pondering, the book, perft, and the
// figures the search must keep (the signature, the score scale).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/edition.h"
#include "board/tables.h"
#include "game/bench.h"
#include "search/level.h"
#include "tests/support/frontend_session.h"
#include "tests/support/perft_suite.h"
#include "tests/support/position.h"
#include "tests/support/program_session.h"
#include "tests/support/run_program.h"
#include "tests/support/search_support.h"
#include "tests/support/signature.h"
#include "tests/support/thinking_output.h"
#include "text/words.h"

namespace quor::test {

using namespace std::string_literals;

namespace {

constexpr char KIWIPETE[] = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
constexpr char MOVE_PATTERN[] = "[a-h][1-8][a-h][1-8][nbrq]?";
const std::string INFO_PATTERN =
    "info depth \\d+ score (cp|mate) -?\\d+ nodes \\d+ nps \\d+ time \\d+( pv( \\S+)+)?";

// A UCI session: the program started at its console, "uci" sent and
// answered.
struct Uci {
  ProgramSession quor;
  explicit Uci(const std::string& working_dir = "") : quor(program_path(), working_dir) {
    quor.send("uci\n");
    EXPECT_TRUE(quor.wait_for("uciok"));
  }
  // Sends the lines and waits for "bestmove", returning it; the info lines
  // before it are in quor.taken().
  std::string search(const std::string& lines) {
    quor.send(lines);
    std::string line;
    quor.wait_for("bestmove .*", &line);
    return line;
  }
  void quit() {
    quor.send("quit\n");
    EXPECT_EQ(quor.wait_for_exit(), 0);
    EXPECT_EQ(quor.errors(), "");
  }
};

struct Info {
  int depth = 0;
  int multipv = 0;    // 0 when the line has no "multipv"
  std::string score;  // "cp 35", "mate -2"
  std::int64_t nodes = 0;
  std::vector<std::string> pv;
};

// The info lines among `lines`, each checked for the form.
std::vector<Info> info_lines(const std::vector<std::string>& lines) {
  static const std::regex form(
      "info depth (\\d+)(?: multipv (\\d+))? score ((?:cp|mate) -?\\d+) nodes (\\d+) nps \\d+ time \\d+"
      "(?: pv((?: \\S+)+))?");
  std::vector<Info> infos;
  for (const std::string& line : lines) {
    if (line.rfind("info depth", 0) != 0) continue;
    std::smatch m;
    if (!std::regex_match(line, m, form)) {
      ADD_FAILURE() << "not an info line: " << line;
      continue;
    }
    Info info{std::stoi(m[1]), m[2].matched ? std::stoi(m[2]) : 0, m[3], std::stoll(m[4]), {}};
    std::istringstream moves(m[5]);
    for (std::string move; moves >> move;) info.pv.push_back(move);
    infos.push_back(info);
  }
  return infos;
}

// The move of "bestmove MOVE [ponder MOVE]".
std::string best_of(const std::string& bestmove_line) {
  std::istringstream words(bestmove_line);
  std::string word, move;
  words >> word >> move;
  return move;
}

// The legal moves of a position after some moves, by the engine's own rules
// (which the perft suites hold to the published figures), sorted.
std::vector<std::string> legal_moves_after(const std::string& fen, const std::vector<std::string>& moves) {
  replay(fen, moves);
  std::vector<std::string> legal = legal_root_moves();
  std::sort(legal.begin(), legal.end());
  return legal;
}

// "go perft 1" lists the legal moves of the session's position.
std::vector<std::string> moves_by_perft(Uci& uci) {
  uci.quor.send("go perft 1\n");
  EXPECT_TRUE(uci.quor.wait_for("Nodes searched: \\d+"));
  std::vector<std::string> moves;
  for (const std::string& line : uci.quor.taken())
    if (line.size() > 4 && line.compare(line.size() - 3, 3, ": 1") == 0)
      moves.push_back(line.substr(0, line.size() - 3));
  std::sort(moves.begin(), moves.end());
  return moves;
}

}  // namespace

// "uci" answers with the name, the author, the options and "uciok"; a GUI
// that tries "xboard" first and then sends "uci" gets the same. The Elo
// range is the calibrated table's: it starts at 1000 or below and ends at
// full strength.
TEST(Uci, Handshake) {
  const std::vector<std::string> expected = {
      "id name Quor " + std::to_string(kEdition),
      "id author the Quor developers",
      "option name OwnBook type check default false",
      "option name BookFile type string default book.txt",
      "option name Move Overhead type spin default 30 min 0 max 5000",
      "option name Ponder type check default false",
      "option name MultiPV type spin default 1 min 1 max 16",
      "option name Skill Level type spin default 20 min 0 max 20",
      "option name UCI_LimitStrength type check default false",
      "option name UCI_Elo type spin default \\d+ min \\d+ max \\d+",
      "option name Human Pace type check default true",
      "uciok",
  };
  for (const char* start : {"uci\n", "xboard\nuci\n", "xboard\n\nxboard\nuci\n"}) {
    SCOPED_TRACE(start);
    ProgramSession quor(program_path());
    quor.send(start);
    ASSERT_TRUE(quor.wait_for("uciok"));
    std::vector<std::string> taken = quor.taken();
    ASSERT_GE(taken.size(), expected.size());
    taken.erase(taken.begin(), taken.end() - long(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(std::regex_match(taken[i], std::regex(expected[i]))) << taken[i];
    std::smatch elo;
    const std::string& elo_line = taken[expected.size() - 3];
    ASSERT_TRUE(std::regex_match(elo_line, elo, std::regex(".* default (\\d+) min (\\d+) max (\\d+)")));
    EXPECT_LE(std::stoi(elo[2]), 1000);
    EXPECT_LE(std::stoi(elo[2]), std::stoi(elo[1]));
    EXPECT_LE(std::stoi(elo[1]), std::stoi(elo[3]));
    quor.send("isready\nquit\n");
    EXPECT_EQ(quor.wait_for_exit(), 0);
    EXPECT_EQ(quor.rest(), std::vector<std::string>{"readyok"});
  }
  // After another XBoard command "uci" is an unknown move.
  ProgramSession quor(program_path());
  quor.send("xboard\nping 1\nuci\nquit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
  EXPECT_EQ(quor.rest().back(), "Error (unknown command): uci");
}

// Exchanges with a fixed answer. Each step sends its lines and waits for a
// line matching its pattern; with `alone`, no other line may come first.
TEST(Uci, Exchanges) {
  struct Step {
    std::string send;
    std::string expect;
    bool alone = false;
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"isready", {{"isready\n", "readyok", true}}},
      {"words a GUI does not know are skipped, then the command is read",
       {{"joho isready\n", "readyok", true}}},
      {"options Quor does not have, debug and register",
       {{"setoption name Hash value 64\nsetoption name Threads value 4\nsetoption name UCI_AnalyseMode value "
         "true\ndebug on\nregister later\nstop\nponderhit\nisready\n",
         "readyok", true}}},
      {"mate in one",
       {{"position fen k7/2K5/8/8/8/8/8/7R w - - 0 1\ngo depth 5\n", "info depth 2 score mate 1 .*"},
        {"", "bestmove h1(a1|h8)"}}},
      {"mated in one whatever it plays",
       {{"position fen k7/8/1K6/8/8/8/8/7R b - - 0 1\ngo depth 4\n",
         "info depth \\d score mate -1 .* pv a8b8 h1h8"},
        {"", "bestmove a8b8 ponder h1h8"}}},
      {"mated already",
       {{"position fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1\ngo depth 3\n", "info depth 1 score mate 0 nodes 1 .*"},
        {"", "bestmove 0000", true}}},
      {"stalemate",
       {{"position fen k7/8/1Q6/8/8/8/8/K7 b - - 0 1\ngo depth 3\n", "info depth 3 score cp 0 .*"},
        {"", "bestmove 0000", true}}},
      // What stands after a position that cannot be set up is the one
      // before: Kiwipete, with its 48 moves.
      {"a position that cannot be set up",
       {{std::string("position fen ") + KIWIPETE + "\ngo perft 1\n", "Nodes searched: 48"},
        // Each refusal names what is wrong: the chess first, then the form.
        {"position fen 8/8/8/8/8/8/8/8 w - - 0 1\n",
         "info string illegal position 8/8/8/8/8/8/8/8 w - - 0 1: White has no king, not one; the position "
         "stays "
         "as it was",
         true},
        {"position fen k7/8/8/8/8/8/8/R5KK w - - 0 1\n",
         "info string illegal position .*: White has two kings, not one; .*", true},
        {"position fen k7/8/8/8/8/8/8/R6K w - - 0 1\n",
         "info string illegal position .*: Black is in check with White to move; .*", true},
        {"position fen kP6/8/8/8/8/8/8/7K w - - 0 1\n",
         "info string illegal position .*: a pawn on b8, which no pawn can reach or stay on; .*", true},
        {"position fen 8/8/8 w - - 0 1\n",
         "info string bad FEN 8/8/8 w - - 0 1: the board must be eight ranks .*; .*", true},
        {"position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 7\n",
         "info string bad FEN .*: FEN text has six fields, not 7; .*", true},
        {"position fen 4k3/8/8/8/8/8/8/4K3 w - - x\n",
         "info string bad FEN .*: the half-move clock must be a whole number, not x; .*", true},
        {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1\n",
         "info string bad FEN .*: the side to move must be w or b, not x; .*", true},
        {"position fen 4k3/8/8/8/8/8/8/4K3 w KX - 0 1\n",
         "info string bad FEN .*: castling must be - or letters of KQkq, not KX; .*", true},
        {"position fen 4k3/8/8/8/8/8/8/4K3 w - e4 0 1\n",
         "info string bad FEN .*: the en-passant square must be - or a square on rank 3 or 6, not e4; .*",
         true},
        {"position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 x\n",
         "info string bad FEN .*: the move number must be a whole number, not x; .*", true},
        {"position fen\n", "info string bad FEN : the board must be .*", true},
        {"position\n", "info string position needs startpos or fen; .*", true},
        {"position startpos e2e4\n", "info string unexpected e2e4 in position; .*", true},
        {"go perft 1\n", "Nodes searched: 48"}}},
      // The moves up to one that cannot be played stand, and the refused move
      // is named: 29 moves for White after 1. e4 e5, 20 for Black after 1. e4.
      {"a move list with a move that cannot be played",
       {{"position startpos moves e2e4 e7e5 e1e3 g8f6\n",
         "info string illegal move e1e3 refused; the position is the one before it", true},
        {"go perft 1\n", "Nodes searched: 29"},
        {"position startpos moves e2e4 e7e9\n", "info string malformed move e7e9 refused; .*", true},
        {"go perft 1\n", "Nodes searched: 20"},
        {"position startpos moves e2e4 e7e5q\n", "info string illegal move e7e5q refused; .*", true},
        {"go perft 1\n", "Nodes searched: 20"},
        {"position startpos moves e2e4 e7e5x\n", "info string malformed move e7e5x refused; .*", true},
        {"position startpos moves e2e5\ngo perft 1\n", "info string illegal move e2e5 refused; .*"},
        {"", "Nodes searched: 20"}}},
      // FEN text may stop after any field; the rest are the common defaults
      // (White to move, no castling, no en-passant square, clock 0, move 1):
      // White's king on e1 has 5 moves and the rook on a1 10, castling long
      // one more; Black's lone king 5.
      {"FEN with fewer than six fields",
       {{"position fen 4k3/8/8/8/8/8/8/R3K3\ngo perft 1\n", "Nodes searched: 15"},
        {"position fen 4k3/8/8/8/8/8/8/R3K3 b\ngo perft 1\n", "Nodes searched: 5"},
        {"position fen 4k3/8/8/8/8/8/8/R3K3 w Q\ngo perft 1\n", "Nodes searched: 16"},
        {"position fen 4k3/8/8/8/8/8/8/R3K3 w Q - 7\ngo perft 1\n", "Nodes searched: 16"}}},
      // A NUL ends the text of its line.
      {"a NUL inside a line",
       {{"isready\0 quit\n"s, "readyok", true},
        {"position startpos moves e2e4\0e7e5\ngo perft 1\n"s, "Nodes searched: 20"},
        {"setoption name Move Overhead value 40\0 x\nisready\n"s, "readyok", true}}},
      // 29 moves for White after 1. e4 e5, 20 for Black after 1. e4; set up
      // from the start or from FEN text, with or without counters.
      {"positions with moves",
       {{"position startpos moves e2e4 e7e5\ngo perft 1\n", "Nodes searched: 29"},
        {"position startpos moves e2e4\ngo perft 1\n", "Nodes searched: 20"},
        {"position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 moves e7e5\ngo perft 1\n",
         "Nodes searched: 29"},
        {"position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3\ngo perft 1\n",
         "Nodes searched: 20"},
        {"ucinewgame\ngo perft 2\n", "Nodes searched: 400"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Uci uci;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.send);
      uci.quor.send(step.send);
      ASSERT_TRUE(uci.quor.wait_for(step.expect));
      if (step.alone) {
        EXPECT_EQ(uci.quor.taken().size(), 1u);
      }
    }
    uci.quit();
  }
}

// "go depth 7" from the benchmark position searches the benchmark's tree:
// the signature's node count and line (tests/signature.txt), an info line
// for each depth, and the line's first two moves as bestmove and ponder.
TEST(Uci, DepthSevenGivesTheSignature) {
  const PinnedResult pinned = pinned_result(kEdition, "bench");
  ASSERT_GE(pinned.pv.size(), 2u) << "no bench result in tests/signature.txt";
  Uci uci;
  const std::string best = uci.search(std::string("position fen ") + BENCH_FEN + "\ngo depth 7\n");
  const std::vector<Info> infos = info_lines(uci.quor.taken());
  ASSERT_EQ(infos.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(infos[i].depth, i + 1);
  EXPECT_EQ(infos[6].nodes, pinned.nodes);
  EXPECT_EQ(infos[6].pv, pinned.pv);
  EXPECT_EQ(best, "bestmove " + pinned.pv[0] + " ponder " + pinned.pv[1]);
  uci.quit();
}

// The same search seen by XBoard and by UCI: both show hundredths of a pawn,
// the same number at each depth.
TEST(Uci, CentipawnsAreTheScoreOnAPawnOfOneHundred) {
  ProgramSession xboard(program_path());
  xboard.send(std::string("xboard\npost\nsetboard ") + BENCH_FEN + "\nsd 5\ngo\n");
  ASSERT_TRUE(xboard.wait_for("move .*"));
  std::vector<ThinkingLine> rows;
  for (const std::string& line : xboard.taken()) {
    ThinkingLine row;
    if (parse_xboard_line(line, &row)) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 5u);
  Uci uci;
  uci.search(std::string("position fen ") + BENCH_FEN + "\ngo depth 5\n");
  const std::vector<Info> infos = info_lines(uci.quor.taken());
  ASSERT_EQ(infos.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(infos[i].score, "cp " + std::to_string(rows[i].score)) << "depth " << i + 1;
    EXPECT_EQ(infos[i].pv, rows[i].pv);
    EXPECT_EQ(infos[i].nodes, rows[i].nodes);
  }
  uci.quit();
}

// "go perft N": each legal root move with its leaves, then the total, as
// the published figures give them.
TEST(Uci, PerftGivesThePublishedFigures) {
  Uci uci;
  for (const PerftLine& position : known_perft_positions()) {
    SCOPED_TRACE(position.source);
    uci.quor.send("position fen " + position.fen + "\ngo perft 3\n");
    std::string total;
    ASSERT_TRUE(uci.quor.wait_for("Nodes searched: \\d+", &total));
    EXPECT_EQ(total, "Nodes searched: " + std::to_string(position.leaves.at(3)));
    std::uint64_t sum = 0;
    int root_moves = 0;
    for (const std::string& line : uci.quor.taken()) {
      std::smatch m;
      if (!std::regex_match(line, m, std::regex(std::string("(") + MOVE_PATTERN + "): (\\d+)"))) continue;
      sum += std::stoull(m[2]);
      ++root_moves;
    }
    EXPECT_EQ(sum, position.leaves.at(3));
    EXPECT_EQ(root_moves, int(position.leaves.at(1)));
  }
  uci.quor.send("go perft 0\n");
  EXPECT_TRUE(uci.quor.wait_for("Nodes searched: 1"));
  uci.quit();
}

// A GUI sends the whole game with every move, however long the game: games
// past the 400 records the game record holds are applied whole, and the
// engine plays on from them.
TEST(Uci, LongGames) {
  // A game of 500 legal moves chosen by a fixed rule, never into a position
  // without a legal move.
  set_position(START_FEN);
  std::vector<std::string> game_moves;
  unsigned choice = 12345;
  while (game_moves.size() < 500) {
    const std::vector<std::string> legal = legal_root_moves();
    ASSERT_FALSE(legal.empty());
    choice = choice * 1103515245u + 12345u;
    std::vector<std::string> played = game_moves;
    played.push_back(legal[(choice >> 16) % legal.size()]);
    if (!legal_moves_after(START_FEN, played).empty()) game_moves = played;
    replay(START_FEN, game_moves);
  }
  std::string position = "position startpos moves";
  for (const std::string& move : game_moves) position += " " + move;
  // The knights out and back, 150 times: 600 legal half-moves, and the start
  // position again.
  std::string knights = "position startpos moves";
  for (int i = 0; i < 150; ++i) knights += " g1f3 g8f6 f3g1 f6g8";

  Uci uci;
  uci.quor.send(knights + "\n");
  EXPECT_EQ(moves_by_perft(uci), legal_moves_after(START_FEN, {}));
  uci.quor.send(position + "\n");
  EXPECT_EQ(moves_by_perft(uci), legal_moves_after(START_FEN, game_moves));
  // And it plays from there.
  const std::string best = best_of(uci.search("go depth 2\n"));
  game_moves.push_back(best);
  replay(START_FEN, game_moves);
  uci.quit();
}

// "stop" ends a search that has no limit of its own ("go infinite", and "go"
// alone) with its best move so far; "isready" is answered while it runs,
// before the answer; "quit" ends the program during a search.
TEST(Uci, StopIsreadyAndQuitDuringASearch) {
  for (const char* go : {"go infinite\n", "go\n", "go depth 90\n", "go wtime 100000000 btime 100000000\n"}) {
    SCOPED_TRACE(go);
    Uci uci;
    uci.quor.send(std::string("position startpos moves e2e4\n") + go);
    ASSERT_TRUE(uci.quor.wait_for("info depth 3 .*"));
    uci.quor.send("isready\n");
    ASSERT_TRUE(uci.quor.wait_for("readyok"));
    for (const std::string& line : uci.quor.taken()) EXPECT_EQ(line.rfind("bestmove", 0), line.npos) << line;
    const std::string best = best_of(uci.search("stop\n"));
    replay(START_FEN, {"e2e4", best});
    uci.quit();
  }
  Uci uci;
  uci.quor.send("go infinite\n");
  ASSERT_TRUE(uci.quor.wait_for("info depth 2 .*"));
  uci.quit();
}

// A search stopped before any root move of its first iteration is complete
// still answers with a legal move, after an info line for it (depth 0, as no
// ply was completed): thirty queens, whose first capture search alone
// outgrows the first clock poll.
TEST(Uci, StoppedEarlyStillPlaysALegalMove) {
  const char* fen = "qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ w - - 0 1";
  Uci uci;
  const std::string best = best_of(uci.search(std::string("position fen ") + fen + "\ngo nodes 1\n"));
  replay(fen, {best});
  const std::vector<Info> infos = info_lines(uci.quor.taken());
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].depth, 0);
  EXPECT_EQ(infos[0].pv, std::vector<std::string>{best});
  uci.quit();
}

// A search that must not end by itself (infinite, or a ponder search) waits
// for "stop" or "ponderhit" even when it has seen everything: here a mate in
// one, found at depth 2.
TEST(Uci, SearchUntilToldWaitsAfterItsEnd) {
  for (const char* go : {"go infinite\n", "go ponder wtime 60000 btime 60000\n"}) {
    SCOPED_TRACE(go);
    Uci uci;
    uci.quor.send(std::string("position fen k7/2K5/8/8/8/8/8/7R w - - 0 1\n") + go);
    ASSERT_TRUE(uci.quor.wait_for("info depth 2 score mate 1 .*"));
    uci.quor.send("isready\n");
    ASSERT_TRUE(uci.quor.wait_for("readyok"));
    EXPECT_EQ(uci.quor.taken().size(), 1u);
    const bool ponder = std::string(go).find("ponder") != std::string::npos;
    EXPECT_TRUE(
        std::regex_match(uci.search(ponder ? "ponderhit\n" : "stop\n"), std::regex("bestmove h1(a1|h8)")));
    uci.quit();
  }
}

// Pondering: "go ponder" searches on the opponent's time without a deadline;
// "ponderhit" puts it on the clock, "stop" ends it, and either way one
// bestmove answers it.
TEST(Uci, PonderThenPonderhitOrStop) {
  for (const char* ending : {"ponderhit\n", "stop\n"}) {
    SCOPED_TRACE(ending);
    Uci uci;
    uci.quor.send("position startpos moves e2e4 e7e5\ngo ponder wtime 2000 btime 2000\n");
    ASSERT_TRUE(uci.quor.wait_for("info depth 4 .*"));
    uci.quor.send("isready\n");
    ASSERT_TRUE(uci.quor.wait_for("readyok"));
    for (const std::string& line : uci.quor.taken()) EXPECT_EQ(line.rfind("bestmove", 0), line.npos) << line;
    const std::string best = best_of(uci.search(ending));
    replay(START_FEN, {"e2e4", "e7e5", best});
    uci.quor.send("isready\n");
    ASSERT_TRUE(uci.quor.wait_for("readyok"));
    EXPECT_EQ(uci.quor.taken().size(), 1u) << "a second bestmove?";
    uci.quit();
  }
}

// The limits end the search by themselves: nodes at the clock poll after the
// count, a move time, and the clock of the side to move (the other side's
// clock is so long that a search on it would not end within the test).
TEST(Uci, LimitsEndTheSearch) {
  const struct {
    std::string position;
    std::string go;
    std::vector<std::string> moves;  // from the start position
  } cases[] = {
      {"position startpos", "go nodes 5000", {}},
      {"position startpos", "go movetime 200", {}},
      {"position startpos", "go wtime 2000 btime 100000000", {}},
      {"position startpos moves e2e4", "go wtime 100000000 btime 2000 winc 0 binc 0", {"e2e4"}},
      {"position startpos moves e2e4", "go wtime 100000000 btime 30000 movestogo 40", {"e2e4"}},
      {"position startpos", "go movetime 100000000 wtime 3000 btime 3000", {}},
      {"position startpos", "go wtime -50 btime 1000", {}},  // a flag that fell: no time at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.go);
    Uci uci;
    const std::string best = best_of(uci.search(c.position + "\n" + c.go + "\n"));
    std::vector<std::string> moves = c.moves;
    moves.push_back(best);
    replay(START_FEN, moves);
    if (c.go == "go nodes 5000") {
      for (const Info& info : info_lines(uci.quor.taken())) EXPECT_LT(info.nodes, 5000 + 1024);
    }
    uci.quit();
  }
}

// The last info line before "bestmove" begins with the move played, also
// when the limit ends the search inside an iteration whose completed root
// moves found a better move than the iteration before (at 35,000 and
// 59,000 nodes from the benchmark position, among others).
TEST(Uci, LastInfoLineBeginsWithTheMovePlayed) {
  Uci uci;
  for (int nodes = 2000; nodes <= 80000; nodes += 3000) {
    SCOPED_TRACE(nodes);
    const std::string best = best_of(
        uci.search(std::string("position fen ") + BENCH_FEN + "\ngo nodes " + std::to_string(nodes) + "\n"));
    const std::vector<Info> infos = info_lines(uci.quor.taken());
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back().pv.at(0), best);
  }
  uci.quit();
}

// A search the clock ends still answers with the reply its line expects,
// the move a GUI ponders on: the clock mostly ends an iteration before it
// completes a root move, and that iteration once left the line of the one
// before without its length, so that "bestmove" came without "ponder" (and
// XBoard's hint searched again instead of answering at once).
TEST(Uci, TimedSearchAnswersWithItsPonderMove) {
  Uci uci;
  for (const std::string moves : {"e2e4", "d2d4", "g1f3 d7d5", "e2e4 c7c5 g1f3"}) {
    SCOPED_TRACE(moves);
    const std::string line = uci.search("position startpos moves " + moves + "\ngo movetime 300\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        line, m, std::regex(std::string("bestmove (") + MOVE_PATTERN + ") ponder (" + MOVE_PATTERN + ")")))
        << line;
    std::vector<std::string> game = words_of(moves);
    game.push_back(m[1]);
    game.push_back(m[2]);
    replay(START_FEN, game);
  }
  uci.quit();
}

// A node limit below the clock's poll of every 1024 nodes stops the search
// there, a node or two past it as the search returns (it once ran on to the
// poll: "go nodes 1" searched 1024 nodes).
TEST(Uci, SmallNodeLimitsStopNearThem) {
  Uci uci;
  for (const int limit : {1, 10, 500}) {
    SCOPED_TRACE(limit);
    const std::string best =
        best_of(uci.search("position startpos\ngo nodes " + std::to_string(limit) + "\n"));
    replay(START_FEN, {best});
    const std::vector<Info> infos = info_lines(uci.quor.taken());
    ASSERT_FALSE(infos.empty());
    EXPECT_LE(infos.back().nodes, limit + 2);
  }
  uci.quit();
}

// At a level the move played is often not the best line's: the last info
// line, the one a GUI shows as the move's line, begins with the move played
// and has that move's own score. With several lines shown it is the played
// move's line of the deepest depth, as shown before under its number. (It
// was the best line, with another move, in about half the moves.)
TEST(Uci, LevelsEndWithTheLineOfTheMovePlayed) {
  Uci uci;
  uci.quor.send("setoption name Skill Level value 0\n");
  const std::string opening = "position startpos moves e2e4 e7e5\n";
  for (int i = 0; i < 12; ++i) {
    const std::string best = best_of(uci.search(opening + "go depth 4\n"));
    const std::vector<Info> infos = info_lines(uci.quor.taken());
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back().pv.at(0), best);
  }
  uci.quor.send("setoption name MultiPV value 6\n");
  for (int i = 0; i < 12; ++i) {
    const std::string best = best_of(uci.search(opening + "go depth 4\n"));
    const std::vector<Info> infos = info_lines(uci.quor.taken());
    ASSERT_GE(infos.size(), 2u);
    const Info& played = infos.back();
    EXPECT_EQ(played.pv.at(0), best);
    const auto shown = std::find_if(infos.begin(), infos.end() - 1, [&](const Info& info) {
      return info.depth == played.depth && info.multipv == played.multipv;
    });
    ASSERT_NE(shown, infos.end() - 1) << best;
    EXPECT_EQ(shown->score, played.score);
    EXPECT_EQ(shown->pv, played.pv);
  }
  uci.quit();
}

// A line stops at the move that draws by the fifty-move rule: from a half-
// move clock of 98, the second move of any line without a capture or pawn
// move ends the game, and nothing may follow it (a GUI takes later moves
// for moves of a game already over). The scores are the search's own.
TEST(Uci, LinesStopAtTheFiftyMoveDraw) {
  Uci uci;
  uci.search("position fen 8/8/8/4k3/8/8/8/R3K3 w - - 98 80\ngo depth 5\n");
  const std::vector<Info> infos = info_lines(uci.quor.taken());
  ASSERT_EQ(infos.size(), 5u);
  for (const Info& info : infos) EXPECT_LE(info.pv.size(), 2u) << info.depth;
  EXPECT_EQ(infos.back().score, "cp 0");
  uci.quit();
}

// Values Quor cannot use as given are answered with an info string: an Elo
// outside the calibrated range (the nearest end is used), and "searchmoves"
// that names no legal move (every move is searched).
TEST(Uci, InfoStringsForValuesOutOfReach) {
  Uci uci;
  const std::string range = std::to_string(level_elo_min()) + " to " + std::to_string(level_elo_max());
  uci.quor.send("setoption name UCI_Elo value 5000\n");
  ASSERT_TRUE(uci.quor.wait_for("info string UCI_Elo 5000 is outside " + range + ": " +
                                std::to_string(level_elo_max()) + " is used"));
  uci.quor.send("setoption name UCI_Elo value 10\n");
  ASSERT_TRUE(uci.quor.wait_for("info string UCI_Elo 10 is outside " + range + ": " +
                                std::to_string(level_elo_min()) + " is used"));
  const std::string best = best_of(uci.search("position startpos\ngo depth 2 searchmoves e2e5 a7a6\n"));
  EXPECT_EQ(uci.quor.taken().at(0),
            "info string searchmoves names no legal move here: every move is searched");
  replay(START_FEN, {best});
  uci.quit();
}

// The half-move clock of the FEN counts: at 99 a rook up is a draw after any
// move but a pawn move or a capture (score 0 from depth 2 on, where the
// fifty-move rule is seen), while a pawn to push keeps the win.
TEST(Uci, HalfMoveClockOfTheFen) {
  const struct {
    const char* fen;
    bool drawn;
  } cases[] = {
      {"8/8/8/4k3/8/8/8/R3K3 w - - 99 80", true},
      {"8/8/8/4k3/8/8/8/R3K3 w - - 98 80", true},
      {"8/8/8/4k3/8/8/8/R3K3 w - - 0 80", false},
      {"8/8/8/4k3/8/8/P7/R3K3 w - - 99 80", false},
  };
  Uci uci;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    uci.search(std::string("position fen ") + c.fen + "\ngo depth 4\n");
    const std::vector<Info> infos = info_lines(uci.quor.taken());
    ASSERT_EQ(infos.size(), 4u);
    if (c.drawn) {
      EXPECT_EQ(infos.back().score, "cp 0");
    } else {
      EXPECT_TRUE(std::regex_match(infos.back().score, std::regex("cp [1-9]\\d{2,}"))) << infos.back().score;
    }
  }
  uci.quit();
}

// "go ponder" with a depth or node limit and no clock: after "ponderhit" the
// search goes on to its limit, and reaches what the same search without
// pondering reaches.
TEST(Uci, PonderWithoutAClockGoesOnToItsLimit) {
  for (const char* limit : {"depth 6", "nodes 300000"}) {
    SCOPED_TRACE(limit);
    Uci uci;
    uci.search(std::string("position startpos\ngo ") + limit + "\n");
    const std::vector<Info> alone = info_lines(uci.quor.taken());
    uci.search(std::string("go ponder ") + limit + "\nponderhit\n");
    const std::vector<Info> pondered = info_lines(uci.quor.taken());
    ASSERT_FALSE(alone.empty());
    ASSERT_EQ(pondered.size(), alone.size());
    EXPECT_EQ(pondered.back().depth, alone.back().depth);
    EXPECT_EQ(pondered.back().nodes, alone.back().nodes);
    uci.quit();
  }
}

// Searches that end by themselves, without "stop": "go mate N" once it has
// found the mate, and a clock given only for the side not to move (the
// mover's time counts as spent). The time-out only bounds a hang.
TEST(Uci, MateSearchAndAClockOnlyForTheOtherSide) {
  const struct {
    const char* position;
    const char* go;
    const char* bestmove;  // a pattern
  } cases[] = {
      {"position fen k7/2K5/8/8/8/8/8/7R w - - 0 1", "go mate 1", "bestmove h1(a1|h8)"},
      {"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go mate 3", "bestmove a1a8"},  // a shorter mate
      {"position startpos", "go btime 100000 binc 1000", "bestmove [a-h][1-8][a-h][1-8].*"},
      {"position startpos moves e2e4", "go wtime 100000 movestogo 30", "bestmove [a-h][1-8][a-h][1-8].*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.go);
    Uci uci;
    uci.quor.send(std::string(c.position) + "\n" + c.go + "\n");
    std::string line;
    ASSERT_TRUE(uci.quor.wait_for("bestmove .*", &line, 20));
    EXPECT_TRUE(std::regex_match(line, std::regex(c.bestmove))) << line;
    uci.quit();
  }
}

// A search longer than a second says how far it has got every second, in a
// line of its own beside the iterations' lines: nodes growing, the time in
// whole seconds apart.
TEST(Uci, ProgressLineEverySecond) {
  Uci uci;
  uci.search("position startpos\ngo movetime 3500\n");
  static const std::regex form("info nodes (\\d+) nps \\d+ time (\\d+)");
  std::vector<std::int64_t> nodes;
  std::vector<int> times;
  for (const std::string& line : uci.quor.taken()) {
    std::smatch m;
    if (!std::regex_match(line, m, form)) continue;
    nodes.push_back(std::stoll(m[1]));
    times.push_back(std::stoi(m[2]));
  }
  ASSERT_GE(nodes.size(), 2u);
  EXPECT_LE(nodes.size(), 3u);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_GE(times[i], 1000 * int(i + 1));
    if (i > 0) {
      EXPECT_GT(nodes[i], nodes[i - 1]);
      EXPECT_GE(times[i] - times[i - 1], 1000);
    }
  }
  // A short search has none.
  uci.search("go depth 3\n");
  for (const std::string& line : uci.quor.taken()) EXPECT_NE(line.rfind("info nodes", 0), 0u) << line;
  uci.quit();
}

// "readyok" answered while a search writes its lines is a line of its own:
// every line is whole, of one of the forms UCI has.
TEST(Uci, ReadyokIsALineOfItsOwn) {
  Uci uci;
  uci.quor.send("position startpos\ngo infinite\n");
  ASSERT_TRUE(uci.quor.wait_for("info depth 6 .*"));
  std::string many;
  for (int i = 0; i < 300; ++i) many += "isready\n";
  uci.quor.send(many + "stop\n");
  std::string line;
  ASSERT_TRUE(uci.quor.wait_for("bestmove .*", &line));
  int readyok = 0;
  for (const std::string& taken : uci.quor.taken()) {
    if (taken == "readyok")
      ++readyok;
    else
      EXPECT_TRUE(std::regex_match(
          taken, std::regex(INFO_PATTERN + "|info nodes \\d+ nps \\d+ time \\d+|bestmove .*")))
          << taken;
  }
  EXPECT_EQ(readyok, 300);  // all read, and so answered, before the stop
  uci.quit();
}

// "searchmoves": only the moves named are searched.
TEST(Uci, Searchmoves) {
  Uci uci;
  const std::string best = best_of(uci.search("position startpos\ngo depth 4 searchmoves a2a3 h2h4 e9e9\n"));
  EXPECT_TRUE(best == "a2a3" || best == "h2h4") << best;
  for (const Info& info : info_lines(uci.quor.taken()))
    EXPECT_TRUE(info.pv[0] == "a2a3" || info.pv[0] == "h2h4");
  // The next search has them all again.
  EXPECT_EQ(moves_by_perft(uci).size(), 20u);
  uci.quor.send("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 3 searchmoves g1f1\n");
  ASSERT_TRUE(uci.quor.wait_for("bestmove g1f1( ponder .*)?"));
  uci.quit();
}

// OwnBook is off until a GUI turns it on (match runners and GUIs bring their
// own openings), and "true" or 1 turns it on, as any check option. Then the book answers in a
// game from the start position, set up by "startpos" or by its FEN text,
// with an info line that has a score and begins with the book move; not
// from other FEN text, not for an analysis. BookFile names another book,
// and a missing one is reported and leaves no book.
TEST(Uci, OwnBookAndBookFile) {
  const std::string book_dir = make_book_dir("e2e4 e7e5\n");
  const std::string other_book = make_book_dir("e2e4 c7c5\n") + "/book.txt";
  const std::string start_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  Uci uci(book_dir);
  const struct {
    std::string send;
    std::string bestmove;  // a pattern; empty when a search must have answered
  } steps[] = {
      {"position startpos moves e2e4\ngo depth 2\n", ""},
      {"setoption name OwnBook value on\n", "info string OwnBook needs true or false"},
      {"go depth 2\n", ""},
      {"setoption name OwnBook value 1\ngo depth 2\n", "bestmove e7e5"},
      {"position fen " + start_fen + " moves e2e4\ngo depth 2\n", "bestmove e7e5"},
      {"position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\ngo depth 2\n", ""},
      {"position startpos moves e2e4\ngo infinite\nstop\n", ""},
      {"setoption name OwnBook value 0\nposition startpos moves e2e4\ngo depth 2\n", ""},
      {"setoption name ownbook value TRUE\nsetoption name BookFile value " + other_book + "\ngo depth 2\n",
       "bestmove c7c5"},
      {"setoption name BookFile value /dev/zero\n",
       "info string cannot read the book file /dev/zero: no book"},
      {"setoption name BookFile value " + book_dir + "\n", "info string cannot read the book file .*"},
      {"setoption name BookFile value " + book_dir + "/missing.txt\n",
       "info string cannot read the book file .*"},
      {"go depth 2\n", ""},
      {"setoption name BookFile value book.txt\ngo depth 2\n", "bestmove e7e5"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.send);
    uci.quor.send(step.send);
    const bool reply_only = step.bestmove.rfind("info", 0) == 0;
    std::string line;
    ASSERT_TRUE(uci.quor.wait_for(reply_only ? step.bestmove : "bestmove .*", &line));
    if (reply_only) continue;
    const std::vector<std::string>& taken = uci.quor.taken();
    const bool book = !step.bestmove.empty();
    EXPECT_EQ(taken.front() == "info string book move " + best_of(line), book);
    if (book) {
      EXPECT_TRUE(std::regex_match(line, std::regex(step.bestmove + "( ponder \\S+)?"))) << line;
    }
    const std::vector<Info> infos = info_lines(taken);
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back().pv.at(0), best_of(line));
  }
  uci.quit();
}

// MultiPV: at each depth lines 1..N in order, line 1 the single-line
// search's line and score, the lines' first moves distinct legal moves;
// bestmove is line 1's move. Back at MultiPV 1, the search is the
// single-line one again, node for node.
TEST(Uci, MultiPv) {
  Uci single;
  single.search(std::string("position fen ") + KIWIPETE + "\ngo depth 5\n");
  const std::vector<Info> alone = info_lines(single.quor.taken());
  ASSERT_EQ(alone.size(), 5u);
  const std::vector<std::string> legal = legal_moves_after(KIWIPETE, {});

  Uci uci;
  const std::string best =
      uci.search(std::string("setoption name MultiPV value 4\nposition fen ") + KIWIPETE + "\ngo depth 5\n");
  const std::vector<Info> infos = info_lines(uci.quor.taken());
  ASSERT_EQ(infos.size(), 5u * 4);
  for (int depth = 1; depth <= 5; ++depth) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    std::vector<std::string> first_moves;
    for (int k = 1; k <= 4; ++k) {
      const Info& info = infos[(depth - 1) * 4 + k - 1];
      EXPECT_EQ(info.depth, depth);
      EXPECT_EQ(info.multipv, k);
      ASSERT_FALSE(info.pv.empty());
      EXPECT_TRUE(std::binary_search(legal.begin(), legal.end(), info.pv[0])) << info.pv[0];
      first_moves.push_back(info.pv[0]);
    }
    std::sort(first_moves.begin(), first_moves.end());
    EXPECT_EQ(std::unique(first_moves.begin(), first_moves.end()), first_moves.end());
    EXPECT_EQ(infos[(depth - 1) * 4].score, alone[depth - 1].score);
    EXPECT_EQ(infos[(depth - 1) * 4].pv, alone[depth - 1].pv);
  }
  EXPECT_EQ(best, "bestmove " + alone[4].pv[0] + " ponder " + alone[4].pv[1]);

  uci.search(std::string("setoption name multipv value 1\nposition fen ") + KIWIPETE + "\ngo depth 5\n");
  const std::vector<Info> again = info_lines(uci.quor.taken());
  ASSERT_EQ(again.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(again[i].multipv, 0);
    EXPECT_EQ(again[i].nodes, alone[i].nodes);
    EXPECT_EQ(again[i].pv, alone[i].pv);
  }
  uci.quit();
  single.quit();
}

// A level plays a legal move whatever the position (one legal move, in
// check, a mate to find, a promotion), set by Skill Level or by UCI_Elo;
// at a low level the move varies from one search to the next, at the top
// never. A value that is no number is reported and changes nothing.
TEST(Uci, LevelsPlayLegalMovesThatVaryBelowTheTop) {
  Uci uci;
  const char* fens[] = {
      "7k/8/8/8/8/8/1r6/K7 w - - 0 1",                                        // Kxb2 only
      "k7/8/8/8/8/8/8/K6r w - - 0 1",                                         // in check
      "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",                                    // mate in one
      "8/4P1k1/8/8/8/8/8/4K3 w - - 0 1",                                      // promotion
      "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",  // a quiet opening
  };
  const char* settings[] = {
      "setoption name Skill Level value 0\n",
      "setoption name Skill Level value 9\n",
      "setoption name Skill Level value 19\n",
      "setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 1000\n",
      "setoption name UCI_Elo value 1650\n",
  };
  for (const char* setting : settings) {
    for (const char* fen : fens) {
      SCOPED_TRACE(std::string(setting) + fen);
      const std::string best = best_of(uci.search(std::string(setting) + "position fen " + fen +
                                                  "\ngo wtime 2000 btime 2000 winc 20 binc 20\n"));
      replay(fen, {best});
    }
  }

  // The start of an open game offers many sound moves (the book, which
  // would choose among them itself, is off).
  const std::string opening = "position startpos moves e2e4 e7e5\n";
  std::set<std::string> low;
  uci.quor.send(
      "setoption name OwnBook value false\nsetoption name UCI_LimitStrength value false\n"
      "setoption name Skill Level value 0\n");
  for (int i = 0; i < 12; ++i) low.insert(best_of(uci.search(opening + "go wtime 10000 btime 10000\n")));
  EXPECT_GE(low.size(), 2u);
  std::set<std::string> top;
  uci.quor.send("setoption name Skill Level value 20\n");
  for (int i = 0; i < 4; ++i) top.insert(best_of(uci.search(opening + "go depth 6\n")));
  EXPECT_EQ(top.size(), 1u);

  uci.quor.send("setoption name Skill Level value high\n");
  ASSERT_TRUE(uci.quor.wait_for("info string Skill Level needs a number"));
  const std::string best = uci.search(opening + "go depth 6\n");
  EXPECT_EQ(best_of(best), *top.begin());
  uci.quit();
}

// The end of input ends UCI mode like "quit", also during a search, and
// also when a line that waits for the search's answer came before it.
TEST(Uci, EndOfInput) {
  for (const char* last : {"isready\n", "go infinite\n", "go infinite\nsetoption name MultiPV value 2\n"}) {
    ProgramSession quor(program_path());
    quor.send(std::string("uci\n") + last);
    quor.close_input();
    EXPECT_EQ(quor.wait_for_exit(), 0);
  }
}

// At a level on a clock the answer waits for its pace once the search has
// spent its nodes, and "stop", "quit" and the end of input end the wait at
// once. A move here has an hour, so the pace would take minutes: an answer
// within the reply time-out comes from the line that ended the wait. With
// Human Pace off the level answers as soon as its search is done.
TEST(Uci, HumanPaceWaitsUntilTold) {
  const std::string level = "uci\nsetoption name Skill Level value 5\nposition startpos moves e2e4\n";
  const std::string go = "go movetime 3600000\n";
  for (const char* ending : {"stop\n", "quit\n", ""}) {
    SCOPED_TRACE(ending);
    ProgramSession quor(program_path());
    quor.send(level + go);
    ASSERT_TRUE(quor.wait_for("info depth .*"));
    // The rung's search takes milliseconds; the line comes in the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (*ending) quor.send(ending);
    if (std::string(ending) == "stop\n") {
      ASSERT_TRUE(quor.wait_for("bestmove \\S+( ponder \\S+)?"));
      quor.send("quit\n");
    } else if (!*ending) {
      quor.close_input();
    }
    EXPECT_EQ(quor.wait_for_exit(), 0);
  }
  ProgramSession quor(program_path());
  quor.send(level + "setoption name Human Pace value false\n" + go);
  EXPECT_TRUE(quor.wait_for("bestmove \\S+( ponder \\S+)?"));
  quor.send("quit\n");
  EXPECT_EQ(quor.wait_for_exit(), 0);
}

}  // namespace quor::test
