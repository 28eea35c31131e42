#!/usr/bin/env bash
# Drives the real XBoard program as a person does, with its window on a
# private virtual X server and keystrokes sent to it, and checks that Quor
# follows: it plays a move as White, analyses, leaves the analysis and then
# plays on as Black, and ends when XBoard quits.
#
#   scripts/play/xboard-session.sh [program]
#
# program  the engine: a path, or quor1/quor2/quor3 of $BUILD_DIR (default
#          quor3; built with `make programs` when it is missing).
#
# Environment (all optional):
#   PROTOCOL   xboard (default) or uci: Quor as a UCI engine, XBoard talking
#              to it through polyglot.
#   BUILD_DIR  build folder of the default program (default build).
#   QUOR_DIR   Quor's working folder (default: a fresh folder without a
#              book; a book.txt there would answer Black's move unsearched).
#   MIN_DEPTH  depth the search after the analysis must reach (default 5).
#   MIN_NODES  nodes it must reach (default 50000).
#   OUT        folder for the results (default scripts/out/session-PROGRAM-PROTOCOL-STAMP).
#   INSTALL    0: do not install missing packages (default 1: install xboard,
#              xvfb, xauth and xdotool, and polyglot for PROTOCOL=uci, with
#              scripts/need-packages.sh: apt-get, when running as root).
#
# The steps, each a menu accelerator of XBoard's Mode menu, and what must
# follow within a generous time (none of these takes more than a few
# seconds when all is well):
#   1. Machine White (Ctrl+W): Quor sends its move.
#   2. Analysis Mode (Ctrl+A): XBoard sends "analyze" (polyglot: Quor gets
#      "go infinite"), and Quor's thinking lines come.
#   3. After a few seconds of analysis, Machine Black (Ctrl+B): XBoard leaves
#      the analysis ("exit"; polyglot: Quor gets "stop" and answers), and
#      Quor sends its move for Black. The search for that move must really
#      think: its thinking lines (or info lines through polyglot) must reach
#      depth MIN_DEPTH and MIN_NODES nodes. With a one-minute clock Quor has
#      about three seconds for it, where it reaches depth 8 or more.
#   4. (XBoard protocol) Hint, from the Engine menu: XBoard sends "hint" and
#      Quor answers "Hint: MOVE", at once, from the line of its last search
#      (the time it took is shown).
#   5. (XBoard protocol) Hint again (the same answer), its box closed, then
#      that move typed in, then Move Now (Ctrl+M): no hint may come after the
#      move (XBoard would call it illegal), and Quor moves on the "?" (the
#      time it took is shown).
#   6. Quit (Ctrl+Q): Quor ends with exit status 0.
# Before the fix of the analysis, step 3 failed: Quor read no input while it
# analysed, never moved, and lost on time. Later an analysis left its stop
# request behind, and every later search ended at its first clock poll:
# Black's move came after depth 2 or 3 in a millisecond, which step 3's depth
# check now catches.
#
# Quor plays without its opening book here (a copy of the program runs in a
# folder of its own), so that its moves are searched.
#
# Results in $OUT: xboard-debug.log (">first" is sent to Quor or polyglot,
# "<first" comes from it), polyglot.log (PROTOCOL=uci), engine-runs.txt and
# summary.txt. Exit status: 0 when every step passed, 1 when one failed, 2
# when the session could not be run (usage, packages).
set -uo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
export PATH="$PATH:/usr/games"

PROGRAM_ARG="${1:-quor3}"
BUILD_DIR="${BUILD_DIR:-build}"
QUOR_DIR="${QUOR_DIR:-}"
MIN_DEPTH="${MIN_DEPTH:-5}"
MIN_NODES="${MIN_NODES:-50000}"
INSTALL="${INSTALL:-1}"
PROTOCOL="${PROTOCOL:-xboard}"
STEP_TIMEOUT_S=30
case "$PROTOCOL" in
  xboard) PACKAGES="xboard xvfb xauth xdotool" ;;
  uci) PACKAGES="xboard xvfb xauth xdotool polyglot" ;;
  *) echo "PROTOCOL must be xboard or uci, not '$PROTOCOL'" >&2; exit 2 ;;
esac

# --- Inside the virtual X server: the steps. ---------------------------
if [ "${1:-}" = "--steps" ]; then
  OUT="$2"
  WORK="$3"
  LOG="$OUT/xboard-debug.log"
  PLOG="$OUT/polyglot.log"
  UCI_OPTIONS=()
  if [ "$PROTOCOL" = uci ]; then
    UCI_OPTIONS=(-fUCI -adapterCommand "polyglot -noini -log true -lf \"$PLOG\" -ec \"%fcp\" -ed \"%fd\"")
  fi
  HOME="$WORK/home" xboard -saveSettingsOnExit false -popupExitMessage false -soundProgram "" -showThinking true \
    -fcp "$WORK/quor" -fd "$QUOR_DIR" "${UCI_OPTIONS[@]}" -tc 1 -inc 0 \
    -debug -nameOfDebugFile "$LOG" </dev/null >"$OUT/xboard-output.txt" 2>&1 &
  XBOARD_PID=$!
  trap 'kill "$XBOARD_PID" 2>/dev/null' EXIT

  lines() { if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi; }
  # The number of the first line after line FROM of FILE that matches the
  # extended regular expression, waited for up to STEP_TIMEOUT_S seconds.
  wait_for() {
    local file=$1 from=$2 pattern=$3 n
    for _ in $(seq 1 $((STEP_TIMEOUT_S * 10))); do
      n=$(tail -n +"$((from + 1))" "$file" 2>/dev/null | grep -n -m1 -E -- "$pattern" | cut -d: -f1)
      if [ -n "$n" ]; then
        echo $((from + n))
        return 0
      fi
      sleep 0.1
    done
    return 1
  }
  step() {  # step NAME FILE FROM PATTERN: prints the line found, or fails
    local at
    if at=$(wait_for "$2" "$3" "$4"); then
      echo "ok    $1: $(sed -n "${at}p" "$2" | cut -c1-100)"
      echo "$at"
    else
      echo "FAIL  $1: no line matching '$4' in $(basename "$2") within $STEP_TIMEOUT_S s"
      return 1
    fi
  }
  # The deepest depth and the most nodes of the thinking lines in lines
  # FROM+1 to TO of FILE, as "DEPTH NODES": XBoard's lines "<first : D S T N
  # pv" in its debug log, or polyglot's "Engine->Adapter: info depth D ...
  # nodes N".
  deepest() {
    local file=$1 from=$2 to=$3
    sed -n "$((from + 1)),${to}p" "$file" | awk '
      /<first : [0-9]+ [-+]?[0-9]+ [0-9]+ [0-9]+ / {
        sub(/.*<first : /, ""); d = $1; n = $4
        if (d > depth) depth = d; if (n > nodes) nodes = n }
      /Engine->Adapter: info .*depth [0-9]+/ {
        for (i = 1; i < NF; i++) {
          if ($i == "depth" && $(i + 1) > depth) depth = $(i + 1)
          if ($i == "nodes" && $(i + 1) > nodes) nodes = $(i + 1) } }
      END { print depth + 0, nodes + 0 }'
  }
  # check_thinking NAME FILE FROM TO: the search in those lines reached
  # MIN_DEPTH and MIN_NODES.
  check_thinking() {
    local depth nodes
    read -r depth nodes < <(deepest "$2" "$3" "$4")
    if [ "$depth" -ge "$MIN_DEPTH" ] && [ "$nodes" -ge "$MIN_NODES" ]; then
      echo "ok    $1: depth $depth, $nodes nodes"
    else
      echo "FAIL  $1: depth $depth, $nodes nodes (at least depth $MIN_DEPTH and $MIN_NODES nodes expected)"
      return 1
    fi
  }

  # Engine > Hint, through the menu bar (the item has no shortcut key): F10
  # opens the File menu, five steps right is the Engine menu, and Hint is
  # its seventh item.
  ask_hint() {
    press F10
    sleep 0.5
    xdotool key Right Right Right Right Right
    sleep 0.5
    for _ in 1 2 3 4 5 6 7; do
      xdotool key Down
      sleep 0.15
    done
    xdotool key Return
  }
  # Typing on the board opens XBoard's move type-in box with that letter.
  type_move() {
    press "${1:0:1}"
    sleep 0.5
    xdotool type --delay 100 "${1:1}"
    xdotool key Return
  }
  # The steps of the hint and Move Now, with White (the person) to move.
  hint_steps() {
    local from out hint_at hint move_at
    from=$(lines "$LOG")
    ask_hint
    out=$(step "4. Hint: XBoard asks for one" "$LOG" "$from" '>first : hint') || { echo "$out"; return 1; }
    echo "$out" | head -1
    hint_at=$(echo "$out" | tail -1)
    out=$(step "   Quor gives it" "$LOG" "$hint_at" '<first : Hint: ') || { echo "$out"; return 1; }
    echo "$out" | head -1
    echo "      ($(($(sed -n "$(echo "$out" | tail -1)p" "$LOG" | cut -d' ' -f1) - $(sed -n "${hint_at}p" "$LOG" | cut -d' ' -f1))) ms after the hint)"
    hint=$(sed -n "$(echo "$out" | tail -1)p" "$LOG" | sed 's/.*Hint: *//' | tr -d '\r')
    sleep 0.5
    xdotool key Escape  # closes XBoard's box that shows the hint
    sleep 0.5

    from=$(lines "$LOG")
    ask_hint
    out=$(step "5. Hint again, then the move $hint" "$LOG" "$from" '>first : hint') || { echo "$out"; return 1; }
    echo "$out" | head -1
    out=$(step "   Quor gives it" "$LOG" "$(echo "$out" | tail -1)" "<first : Hint: $hint") || { echo "$out"; return 1; }
    echo "$out" | head -1
    hint_at=$(echo "$out" | tail -1)
    sleep 0.5
    xdotool key Escape  # closes XBoard's box that shows the hint
    sleep 0.5
    type_move "$hint"
    out=$(step "   XBoard sends the move" "$LOG" "$hint_at" ">first : $hint") || { echo "$out"; return 1; }
    echo "$out" | head -1
    move_at=$(echo "$out" | tail -1)
    # Move Now at once: Quor moves with the best move it has.
    press ctrl+m
    out=$(step "   Move Now: XBoard sends ?" "$LOG" "$move_at" '>first : \?') || { echo "$out"; return 1; }
    echo "$out" | head -1
    local now_at
    now_at=$(echo "$out" | tail -1)
    out=$(step "   Quor moves" "$LOG" "$now_at" '<first : move ') || { echo "$out"; return 1; }
    echo "$out" | head -1
    echo "      (move $(($(sed -n "$(echo "$out" | tail -1)p" "$LOG" | cut -d' ' -f1) - $(sed -n "${now_at}p" "$LOG" | cut -d' ' -f1))) ms after the ?)"
    # A hint that comes after the person's move is for a position XBoard no
    # longer shows ("Illegal hint move").
    if tail -n +"$((move_at + 1))" "$LOG" | grep -q '<first : Hint'; then
      echo "FAIL     a hint came after the move: $(tail -n +"$((move_at + 1))" "$LOG" | grep -m1 '<first : Hint')"
      return 1
    fi
    echo "ok       no hint came after the move"
  }

  # The keyboard goes to the window under the pointer: XBoard's board.
  press() {
    xdotool mousemove 200 470
    sleep 0.3
    xdotool key "$1"
  }

  main_window_up() {
    for _ in $(seq 1 $((STEP_TIMEOUT_S * 10))); do
      xdotool search --name '^xboard' >/dev/null 2>&1 && [ "$(lines "$LOG")" -gt 0 ] && return 0
      sleep 0.1
    done
    return 1
  }
  if ! main_window_up; then
    echo "FAIL  XBoard's window did not come up"
    exit 1
  fi
  sleep 2

  run_steps() {
    local from out
    from=$(lines "$LOG")
    press ctrl+w
    out=$(step "1. Machine White: Quor moves" "$LOG" "$from" '<first : move ') || { echo "$out" | head -1; return; }
    echo "$out" | head -1

    from=$(lines "$LOG")
    pfrom=$(lines "$PLOG")
    press ctrl+a
    out=$(step "2. Analysis Mode: XBoard asks for it" "$LOG" "$from" '>first : analyze') || { echo "$out"; return; }
    echo "$out" | head -1
    from=$(echo "$out" | tail -1)
    if [ "$PROTOCOL" = uci ]; then
      out=$(step "   polyglot starts an infinite search" "$PLOG" "$pfrom" 'Adapter->Engine: go infinite') ||
        { echo "$out"; return; }
      echo "$out" | head -1
      out=$(step "   Quor's info lines" "$PLOG" "$(echo "$out" | tail -1)" 'Engine->Adapter: info depth [0-9]+ ') ||
        { echo "$out"; return; }
      echo "$out" | head -1
    fi
    out=$(step "   thinking lines" "$LOG" "$from" '<first : [0-9]+ [-+]?[0-9]+ [0-9]+ [0-9]+ ') || { echo "$out"; return; }
    echo "$out" | head -1
    sleep 3

    from=$(lines "$LOG")
    [ "$PROTOCOL" = uci ] && pfrom=$(lines "$PLOG")
    press ctrl+b
    out=$(step "3. Machine Black: XBoard leaves the analysis" "$LOG" "$from" '>first : exit') || { echo "$out"; return; }
    echo "$out" | head -1
    local exit_at
    exit_at=$(echo "$out" | tail -1)
    if [ "$PROTOCOL" = uci ]; then
      out=$(step "   polyglot stops the search" "$PLOG" "$pfrom" 'Adapter->Engine: stop') || { echo "$out"; return; }
      echo "$out" | head -1
      out=$(step "   Quor answers the stop" "$PLOG" "$(echo "$out" | tail -1)" 'Engine->Adapter: bestmove ') ||
        { echo "$out"; return; }
      echo "$out" | head -1
    fi
    out=$(step "   Quor moves for Black" "$LOG" "$from" '<first : move ') || { echo "$out"; return; }
    echo "$out" | head -1
    local moved_at
    moved_at=$(echo "$out" | tail -1)
    if [ "$PROTOCOL" = uci ]; then
      # The UCI search for Black's move: from polyglot's timed "go" after the
      # analysis on (the analysis's own bestmove may come after it), up to
      # the move XBoard has seen.
      local go_at
      go_at=$(wait_for "$PLOG" "$pfrom" 'Adapter->Engine: go .*(wtime|btime|movetime)') || go_at=$pfrom
      check_thinking "   the search after the analysis thinks" "$PLOG" "$go_at" "$(lines "$PLOG")" || return
    else
      check_thinking "   the search after the analysis thinks" "$LOG" "$exit_at" "$moved_at" || return
    fi

    if [ "$PROTOCOL" = xboard ]; then
      hint_steps || return
    fi

    press ctrl+q
    for _ in $(seq 1 $((STEP_TIMEOUT_S * 10))); do
      kill -0 "$XBOARD_PID" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$XBOARD_PID" 2>/dev/null; then
      echo "FAIL  6. Quit: XBoard did not end"
      return
    fi
    echo "ok    6. Quit: XBoard ended"
  }
  run_steps
  exit 0
fi

# --- Outside: packages, program, the virtual X server, the verdict. ------
have_tools() {
  command -v xboard >/dev/null && command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null &&
    command -v xauth >/dev/null && command -v xdotool >/dev/null &&
    { [ "$PROTOCOL" != uci ] || command -v polyglot >/dev/null; }
}
if ! have_tools; then
  # shellcheck disable=SC2086
  [ "$INSTALL" = 0 ] || sh "$ROOT/scripts/need-packages.sh" - $PACKAGES || true
  if ! have_tools; then
    echo "Cannot run the session: it needs the Debian packages $PACKAGES" >&2
    exit 2
  fi
fi

# shellcheck source=scripts/play/program.sh
. "$ROOT/scripts/play/program.sh"
PROGRAM="$(quor_program "$PROGRAM_ARG")" || exit 2

OUT="${OUT:-$ROOT/scripts/out/session-$(basename "$PROGRAM")-$PROTOCOL-$(date +%Y%m%d-%H%M%S)}"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
rm -f "$OUT/xboard-debug.log" "$OUT/polyglot.log" "$OUT/engine-runs.txt" "$OUT/summary.txt"
WORK="$(mktemp -d /tmp/quor-session.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/home" "$WORK/engine"
# A copy of the program, without the book that lies beside the built one.
cp "$PROGRAM" "$WORK/engine/"
PROGRAM="$WORK/engine/$(basename "$PROGRAM")"
[ -n "$QUOR_DIR" ] || QUOR_DIR="$WORK/engine"

# Every run of Quor goes through this wrapper, which notes its exit status.
RUNS="$OUT/engine-runs.txt"
: >"$RUNS"
# The wrapper's own $$ and $status, in single quotes, expand when it runs.
# shellcheck disable=SC2016
{
  echo '#!/bin/sh'
  printf 'echo "start $$" >>%q\n' "$RUNS"
  printf '%q\n' "$PROGRAM"
  echo 'status=$?'
  printf 'echo "exit $$ $status" >>%q\n' "$RUNS"
  echo 'exit $status'
} >"$WORK/quor"
chmod +x "$WORK/quor"

echo "XBoard session with $(basename "$PROGRAM") ($PROTOCOL); results in $OUT"
PROTOCOL="$PROTOCOL" QUOR_DIR="$QUOR_DIR" MIN_DEPTH="$MIN_DEPTH" MIN_NODES="$MIN_NODES" timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" \
  "$0" --steps "$OUT" "$WORK" | tee "$OUT/summary.txt"

# Quor ends by itself once XBoard (or polyglot) has sent "quit".
for _ in $(seq 1 100); do
  [ "$(grep -c '^start' "$RUNS")" = "$(grep -c '^exit' "$RUNS")" ] && break
  sleep 0.1
done
while read -r kind pid status; do
  [ "$kind" = exit ] && [ "$status" != 0 ] && echo "FAIL  Quor's run (pid $pid) ended with status $status"
done <"$RUNS" | tee -a "$OUT/summary.txt"
[ "$(grep -c '^start' "$RUNS")" = "$(grep -c '^exit' "$RUNS")" ] ||
  echo "FAIL  a run of Quor did not end" | tee -a "$OUT/summary.txt"
[ "$(grep -c '^start' "$RUNS")" -gt 0 ] || echo "FAIL  Quor never ran" | tee -a "$OUT/summary.txt"

if grep -q '^FAIL' "$OUT/summary.txt" || ! grep -q '^ok    6\.' "$OUT/summary.txt"; then
  echo "RESULT: FAIL" | tee -a "$OUT/summary.txt"
  exit 1
fi
echo "RESULT: PASS" | tee -a "$OUT/summary.txt"
exit 0
