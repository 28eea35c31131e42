#!/usr/bin/env bash
# CI checks of Quor under the real XBoard program:
#   1. one game against Fairy-Max in XBoard mode (scripts/play/xboard-match.sh),
#   2. one game as a UCI engine, XBoard talking to Quor through polyglot,
#   3. the analysis session in XBoard mode (scripts/play/xboard-session.sh):
#      Machine White, Analysis Mode, Machine Black, Quit,
#   4. the same session with Quor as a UCI engine,
#   5. the two games again on the checked build (build-checked, built here),
#      which checks the position after every move made and taken back and
#      stops the program at the first inconsistency: the match reports that
#      as a crash.
#
#   scripts/ci/xboard.sh [program]     (default quor3 of $BUILD_DIR, default build)
#
# The packages (xboard, xvfb, xauth, fairymax, polyglot, xdotool) are
# installed with apt-get when they are missing (scripts/need-packages.sh). A
# check whose packages cannot be had prints "NOT RUN: ..."; then the script
# exits 77 ("could not run") when nothing failed, and under CI=true it fails:
# a check that did not run proves nothing.
#
# The clock is one minute for each side without increment, so a game takes
# two minutes of thinking at most. Quor thinks a twentieth of its remaining
# clock per move and stops on time, so its clock shrinks slowly and stays
# far above the few milliseconds a move costs beyond its budget: a forfeit on
# time here is a fault, not bad luck.
set -uo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
export PATH="$PATH:/usr/games"
PROGRAM_ARG="${1:-quor3}"

have() { command -v "$1" >/dev/null; }
have_base() { have xboard && have xvfb-run && have Xvfb && have xauth && have fairymax; }

sh "$ROOT/scripts/need-packages.sh" "xboard xvfb-run Xvfb xauth fairymax polyglot xdotool" \
  xboard xvfb xauth fairymax polyglot xdotool

passed=0
failed=0
run_check() {  # run_check NAME COMMAND...
  local name=$1
  shift
  echo "-- $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name"
    failed=$((failed + 1))
  fi
}
skipped=0
not_run() {
  echo "NOT RUN: $1: the Debian packages $2 are not installed and could not be installed here"
  skipped=$((skipped + 1))
}

OUT_BASE="${OUT:-$ROOT/scripts/out/ci-xboard}"
match() {  # match PROTOCOL [PROGRAM [NAME]]
  TC=1 INC=0 INSTALL=0 MATCH_TIMEOUT="${MATCH_TIMEOUT:-360}" PROTOCOL="$1" OUT="$OUT_BASE/match-${3:-}$1" \
    "$ROOT/scripts/play/xboard-match.sh" 1 "${2:-$PROGRAM_ARG}"
}
CHECKED_PROGRAM="$ROOT/build-checked/$(basename "$PROGRAM_ARG")"
build_checked() {
  make -C "$ROOT" programs BUILD_DIR=build-checked CMAKE_FLAGS=-DQUOR_CHECKED=ON JOBS="${JOBS:-2}" >/dev/null
}
checked_match() { build_checked && match "$1" "$CHECKED_PROGRAM" checked-; }
session() { INSTALL=0 PROTOCOL="$1" OUT="$OUT_BASE/session-$1" "$ROOT/scripts/play/xboard-session.sh" "$PROGRAM_ARG"; }

if have_base; then
  run_check "a game in XBoard mode" match xboard
  if have polyglot; then run_check "a game in UCI mode through polyglot" match uci; else not_run "the UCI game" polyglot; fi
  run_check "a game in XBoard mode on the checked build" checked_match xboard
  if have polyglot; then
    run_check "a game in UCI mode on the checked build" checked_match uci
  else
    not_run "the UCI game on the checked build" polyglot
  fi
  if have xdotool; then
    run_check "the analysis session in XBoard mode" session xboard
    if have polyglot; then
      run_check "the analysis session in UCI mode" session uci
    else
      not_run "the UCI analysis session" polyglot
    fi
  else
    not_run "the analysis sessions" xdotool
  fi
else
  not_run "the XBoard checks" "xboard, xvfb, xauth and fairymax"
fi

# The count only when something ran: "0 passed, 0 failed" would read as a
# check that passed.
[ $((passed + failed)) -gt 0 ] && echo "xboard-checks: $passed passed, $failed failed"
[ "$failed" = 0 ] || exit 1
if [ "$skipped" != 0 ]; then
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
