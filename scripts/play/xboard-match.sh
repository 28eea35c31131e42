#!/usr/bin/env bash
# Plays Quor against Fairy-Max (or another engine) through the real XBoard
# program in match mode, and checks that Quor kept to the protocol in every
# game. Quor speaks either protocol: XBoard's own, or UCI through the polyglot
# adapter, which XBoard starts for a UCI engine.
#
#   scripts/play/xboard-match.sh N [program]
#
# N        number of games; XBoard alternates the colours, Quor has White first.
# program  the engine to test: a path, or quor1/quor2/quor3 of $BUILD_DIR
#          (default quor3; built with `make programs` when it is missing).
#
# Environment (all optional):
#   PROTOCOL       xboard (default) or uci: Quor as a UCI engine, XBoard
#                  talking to it through polyglot.
#   TC             base time, as XBoard's -tc takes it: minutes, or
#                  minutes:seconds (default 1, one minute).
#   INC            increment in seconds per move, a fraction allowed (default
#                  0). Quor thinks a twentieth of its clock plus the
#                  increment, but never more than half of what is left, since
#                  XBoard credits the increment only after the move.
#   ST             seconds per move (XBoard's -st), in place of TC and INC:
#                  XBoard sends "st" and then its clock before every move,
#                  and each move gets the whole time.
#   BUILD_DIR      build folder of the default program (default build).
#   QUOR_DIR       Quor's working folder, which holds book.txt (default: the
#                  project root).
#   OUT            folder for the results (default scripts/out/xboard-PROGRAM-STAMP).
#   QUIT_GRACE_S   seconds XBoard lets an engine run after "quit" before it
#                  kills it (default 40; Quor may be finishing a search).
#   MATCH_TIMEOUT  seconds after which the whole match is stopped (default:
#                  far more than N games can take on the clock).
#   QUOR_OPTIONS   with PROTOCOL=uci: UCI options set in Quor, comma-separated
#                  NAME=VALUE pairs (e.g. "Skill Level=5"), given to polyglot.
#   OPPONENT       fairymax (default) or another XBoard engine of Debian's
#                  (hoichess, phalanx, sjeng), or a UCI engine: stockfish, or
#                  the path of a program (another Quor, say), run through
#                  polyglot.
#   OPPONENT_OPTIONS  UCI options of a UCI opponent, as QUOR_OPTIONS (e.g.
#                  "UCI_LimitStrength=true,UCI_Elo=1750").
#   OPENINGS       a PGN file of opening lines: each game begins after the
#                  moves of one of them, each line played twice, Quor White
#                  first (XBoard's -lgi -2); the file needs a line for every
#                  two games. Default: every game from the start position.
#   QUOR_NAME, OPPONENT_NAME  the names in the PGN tags (default: the names
#                  the engines give).
#   XVFB_SERVER    the display number of the private X server (default: the
#                  first free one; matches started at the same moment should
#                  each be given their own).
#   INSTALL        0: do not install missing packages (default 1: install
#                  xboard, xvfb and fairymax (or stockfish), and polyglot for
#                  a UCI engine, with scripts/need-packages.sh: apt-get, when
#                  running as root).
#
# Results in $OUT: games.pgn (the games; the comment before each result says
# why the game ended), xboard-debug.log (the protocol log of both engines:
# ">first" is sent to Quor, "<first" comes from Quor), engine-runs.txt (each
# start of Quor and how it ended), xboard-output.txt, summary.txt; with
# PROTOCOL=uci also polyglot.log (polyglot's log: "Engine->Adapter" lines
# come from Quor, "Adapter->Engine" lines go to it); with a UCI opponent
# opponent-polyglot.log, the same for the opponent.
#
# Exit status: 0 when every game ended cleanly on Quor's side; 1 when a game
# ended by an illegal move, a false claim or a time forfeit of Quor, when Quor
# crashed, wrote a line the protocol has no place for, or the match did not
# finish; 2 when the match could not be run (usage, packages). Faults of the
# opponent are listed in the summary but do not count against Quor.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
export PATH="$PATH:/usr/games"

usage() {
  echo "usage: $0 N [program]   (N games of Quor against fairymax or \$OPPONENT through XBoard)" >&2
  exit 2
}

if [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi
GAMES="$1"
[[ "$GAMES" =~ ^[1-9][0-9]*$ ]] || usage
PROGRAM_ARG="${2:-quor3}"

TC="${TC:-1}"
INC="${INC:-0}"
ST="${ST:-}"
BUILD_DIR="${BUILD_DIR:-build}"
QUOR_DIR="${QUOR_DIR:-$ROOT}"
INSTALL="${INSTALL:-1}"
PROTOCOL="${PROTOCOL:-xboard}"
OPPONENT="${OPPONENT:-fairymax}"
QUOR_OPTIONS="${QUOR_OPTIONS:-}"
OPPONENT_OPTIONS="${OPPONENT_OPTIONS:-}"
case "$PROTOCOL" in
  xboard) PACKAGES="xboard xvfb xauth" ;;
  uci) PACKAGES="xboard xvfb xauth polyglot" ;;
  *) echo "PROTOCOL must be xboard or uci, not '$PROTOCOL'" >&2; exit 2 ;;
esac
[ -z "$QUOR_OPTIONS" ] || [ "$PROTOCOL" = uci ] ||
  { echo "QUOR_OPTIONS needs PROTOCOL=uci" >&2; exit 2; }
# The opponents that speak XBoard's protocol themselves, each with the
# command line that starts it in that protocol.
OPPONENT_XBOARD=""
case "$OPPONENT" in
  fairymax) PACKAGES="$PACKAGES fairymax"; OPPONENT_XBOARD="fairymax" ;;
  hoichess) PACKAGES="$PACKAGES hoichess"; OPPONENT_XBOARD="hoichess -x" ;;
  phalanx) PACKAGES="$PACKAGES phalanx"; OPPONENT_XBOARD="phalanx -l-" ;;
  sjeng) PACKAGES="$PACKAGES sjeng"; OPPONENT_XBOARD="sjeng" ;;
  stockfish) PACKAGES="$PACKAGES stockfish polyglot" ;;
  *) PACKAGES="$PACKAGES polyglot" ;;
esac
[ -z "$OPPONENT_OPTIONS" ] || [ -z "$OPPONENT_XBOARD" ] ||
  { echo "OPPONENT_OPTIONS are for a UCI opponent" >&2; exit 2; }
OPENINGS="${OPENINGS:-}"
[ -z "$OPENINGS" ] || [ -f "$OPENINGS" ] || { echo "No opening file at $OPENINGS" >&2; exit 2; }
[[ "$INC" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "INC must be seconds, not '$INC'" >&2; exit 2; }
[ -z "$ST" ] || [[ "$ST" =~ ^[1-9][0-9]*$ ]] || { echo "ST must be whole seconds, not '$ST'" >&2; exit 2; }

# --- The packages: XBoard, a virtual X server for it, and the opponent. ----
have_tools() {
  command -v xboard >/dev/null && command -v xvfb-run >/dev/null &&
    command -v Xvfb >/dev/null && command -v xauth >/dev/null &&
    { [ -n "$OPPONENT_XBOARD" ] || command -v polyglot >/dev/null; } &&
    command -v "$OPPONENT" >/dev/null &&
    { [ "$PROTOCOL" != uci ] || command -v polyglot >/dev/null; }
}

if ! have_tools; then
  # shellcheck disable=SC2086
  [ "$INSTALL" = 0 ] || sh "$ROOT/scripts/need-packages.sh" - $PACKAGES || true
  if ! have_tools; then
    echo "Cannot run the match: it needs the Debian packages $PACKAGES" >&2
    echo "(install them as root: apt-get install $PACKAGES)." >&2
    exit 2
  fi
fi

# --- The program under test. -----------------------------------------------
# shellcheck source=scripts/play/program.sh
. "$ROOT/scripts/play/program.sh"
PROGRAM="$(quor_program "$PROGRAM_ARG")" || exit 2
[ -f "$QUOR_DIR/book.txt" ] || echo "Note: $QUOR_DIR has no book.txt; Quor plays without its book."

STAMP="$(date +%Y%m%d-%H%M%S)"
OUT="${OUT:-$ROOT/scripts/out/xboard-$(basename "$PROGRAM")-$STAMP}"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
rm -f "$OUT/games.pgn" "$OUT/xboard-debug.log" "$OUT/engine-runs.txt" "$OUT/summary.txt" "$OUT/polyglot.log" \
  "$OUT/opponent-polyglot.log"

# A private home keeps the user's XBoard settings out, and XBoard's own out of
# the user's home; the folder also holds the opponent's working folder and the
# wrappers that XBoard starts in place of Quor and a UCI opponent. XBoard splits an engine command
# at blanks, so the wrapper lives in a folder whose name has none.
WORK="$(mktemp -d /tmp/quor-xboard.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/home" "$WORK/opponent"

# XBoard does not notice an engine that dies while it thinks (the game then
# ends on time), so every run of Quor goes through this wrapper, which notes
# the exit status. Quor always ends with status 0; a signal shows as 128+N.
RUNS="$OUT/engine-runs.txt"
: >"$RUNS"
# The wrapper's own $$ and $status, in single quotes, expand when it runs.
# shellcheck disable=SC2016
{
  echo '#!/bin/sh'
  printf 'echo "start $$ $(date +%%s.%%N)" >>%q\n' "$RUNS"
  printf '%q\n' "$PROGRAM"
  echo 'status=$?'
  printf 'echo "exit $$ $status $(date +%%s.%%N)" >>%q\n' "$RUNS"
  echo 'exit $status'
} >"$WORK/quor"
chmod +x "$WORK/quor"

# Seconds XBoard waits after "quit" before it kills an engine: more than the
# longest search Quor can be in (half its clock at most).
QUIT_GRACE_S="${QUIT_GRACE_S:-40}"

# The base time in seconds, for the overall time limit.
BASE_S="$(awk -v tc="$TC" 'BEGIN { n = split(tc, p, ":"); print (n == 2) ? p[1] * 60 + p[2] : tc * 60 }')"
# With a time per move, a game of 150 moves a side at most.
[ -z "$ST" ] || BASE_S=$((150 * ST))
MATCH_TIMEOUT="${MATCH_TIMEOUT:-$(awk -v g="$GAMES" -v b="$BASE_S" -v i="$INC" \
  'BEGIN { printf "%d", g * (2 * (b + 250 * i) + 120) + 60 }')}"

# A UCI opponent runs through its own polyglot, started by a wrapper: the
# adapter then keeps its own log, and option names may hold blanks. Options
# are given as NAME=VALUE pairs, comma-separated; polyglot sends each to the
# engine as "setoption" before the first game.
uci_option_args() {
  local IFS=','
  local pair
  for pair in $1; do
    [ -n "$pair" ] && printf ' -uci %q' "$pair"
  done
  return 0
}
OPPONENT_COMMAND="$OPPONENT_XBOARD"
if [ -z "$OPPONENT_XBOARD" ]; then
  OPPONENT_PATH="$(command -v "$OPPONENT")"
  case "$OPPONENT_PATH" in
    /*) ;;
    *) OPPONENT_PATH="$(pwd)/$OPPONENT_PATH" ;;
  esac
  {
    echo '#!/bin/sh'
    printf 'exec polyglot -noini -log true -lf %q -ec %q -ed %q%s\n' "$OUT/opponent-polyglot.log" \
      "$OPPONENT_PATH" "$(dirname "$OPPONENT_PATH")" "$(uci_option_args "$OPPONENT_OPTIONS")"
  } >"$WORK/opponent-uci"
  chmod +x "$WORK/opponent-uci"
  OPPONENT_COMMAND="$WORK/opponent-uci"
fi

TIME_OPTIONS=(-tc "$TC" -inc "$INC")
TIME_TEXT="$TC min + $INC s"
if [ -n "$ST" ]; then
  # XBoard's -st takes minutes[:seconds].
  TIME_OPTIONS=(-st "$(printf '%d:%02d' $((ST / 60)) $((ST % 60)))")
  TIME_TEXT="$ST s a move"
fi
echo "Playing $GAMES game(s): $(basename "$PROGRAM") ($PROTOCOL) against $OPPONENT at $TIME_TEXT;" \
  "results in $OUT"

# A UCI engine: XBoard starts it through polyglot, which keeps a log of what
# passes between it and Quor. (XBoard splits the command at blanks outside
# quotes; $WORK and $OUT hold none that matter here, as $WORK has none and
# $OUT is quoted.)
UCI_OPTIONS=()
if [ "$PROTOCOL" = uci ]; then
  QUOR_UCI_ARGS=""
  IFS=',' read -r -a QUOR_PAIRS <<<"$QUOR_OPTIONS"
  for pair in "${QUOR_PAIRS[@]}"; do
    [ -n "$pair" ] && QUOR_UCI_ARGS="$QUOR_UCI_ARGS -uci \"$pair\""
  done
  UCI_OPTIONS=(-fUCI -adapterCommand "polyglot -noini -log true -lf \"$OUT/polyglot.log\" -ec \"%fcp\" -ed \"%fd\"$QUOR_UCI_ARGS")
fi
NAME_OPTIONS=()
[ -z "${QUOR_NAME:-}" ] || NAME_OPTIONS+=(-fn "$QUOR_NAME")
[ -z "${OPPONENT_NAME:-}" ] || NAME_OPTIONS+=(-sn "$OPPONENT_NAME")
OPENING_OPTIONS=()
[ -z "$OPENINGS" ] || OPENING_OPTIONS=(-lgf "$(cd "$(dirname "$OPENINGS")" && pwd)/$(basename "$OPENINGS")" -lgi -2)
XVFB_DISPLAY=(-a)
[ -z "${XVFB_SERVER:-}" ] || XVFB_DISPLAY=(-n "$XVFB_SERVER")

# Engine-engine match without a window: -noGUI still needs a display, and only
# exits at the end of the match when the exit message is not popped up.
# Illegal moves and false result claims forfeit the game, and so does a flag
# that falls. The opponent gets no initialisation string beyond the protocol's
# own and a fresh process for every game (Fairy-Max may crash after a command
# it does not know). Pondering is off, so that each engine thinks on its own time.
# Quor reads no input while it thinks: when the opponent ends a game by a
# claim on its own move, Quor is already thinking about its reply and reads
# "quit" only once it has moved. XBoard kills an engine one second after
# "quit" by default; -delayAfterQuit gives Quor time to finish that search
# (at most half its clock) and end by itself.
set +e
HOME="$WORK/home" timeout "$MATCH_TIMEOUT" xvfb-run "${XVFB_DISPLAY[@]}" -s "-screen 0 1024x768x24" \
  xboard -noGUI -popupExitMessage false -saveSettingsOnExit false \
  -mg "$GAMES" -matchPause 500 -delayAfterQuit "$QUIT_GRACE_S" \
  -fcp "$WORK/quor" -fd "$QUOR_DIR" "${UCI_OPTIONS[@]}" \
  -scp "$OPPONENT_COMMAND" -sd "$WORK/opponent" -secondComputerString "" -reuseSecond false \
  "${NAME_OPTIONS[@]}" "${OPENING_OPTIONS[@]}" \
  "${TIME_OPTIONS[@]}" -autoCallFlag true \
  -testLegality true -testClaims true -ponderNextMove false \
  -sgf "$OUT/games.pgn" -debug -nameOfDebugFile "$OUT/xboard-debug.log" \
  -soundProgram "" \
  </dev/null >"$OUT/xboard-output.txt" 2>&1
XBOARD_STATUS=$?
set -e

# XBoard has sent "quit"; give the last run of Quor time to finish a search
# under way and note its exit.
for _ in $(seq 1 $((2 * QUIT_GRACE_S + 10))); do
  [ "$(grep -c '^start' "$RUNS")" = "$(grep -c '^exit' "$RUNS")" ] && break
  sleep 0.5
done

# --- Judge the match (judge_match.py: the games, Quor's lines, its runs). --
set +e
python3 "$ROOT/scripts/play/judge_match.py" "$OUT" "$GAMES" "$XBOARD_STATUS" "$WORK/quor" "$PROTOCOL" |
  tee "$OUT/summary.txt"
VERDICT=${PIPESTATUS[0]}
set -e
if [ "$XBOARD_STATUS" = 124 ]; then
  echo "FAULT: the match did not finish within $MATCH_TIMEOUT s" | tee -a "$OUT/summary.txt"
  VERDICT=1
fi
exit "$VERDICT"
