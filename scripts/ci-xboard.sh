#!/usr/bin/env bash
# CI check of the XBoard mode with the real XBoard program: one game of Quor
# against Fairy-Max, played by scripts/xboard-match.sh.
#
#   scripts/ci-xboard.sh [program]     (default quor3 of $BUILD_DIR, default build)
#
# The packages (xboard, xvfb, xauth, fairymax) are installed with apt-get when
# they are missing and this runs as root. When they cannot be had, the check
# prints "NOT RUN: ..." and passes: it proves nothing then, but it does not
# block the build.
#
# The clock is one minute for each side without increment, so the game takes
# two minutes of thinking at most. Quor thinks a twentieth of its remaining
# clock per move and stops on time, so its clock shrinks slowly and stays
# far above the few milliseconds a move costs beyond its budget: a forfeit on
# time here is a fault, not bad luck.
set -uo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export PATH="$PATH:/usr/games"

have_tools() {
  command -v xboard >/dev/null && command -v xvfb-run >/dev/null &&
    command -v Xvfb >/dev/null && command -v xauth >/dev/null &&
    command -v fairymax >/dev/null
}

if ! have_tools; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "Installing xboard, xvfb and fairymax for the XBoard check ..."
    export DEBIAN_FRONTEND=noninteractive
    timeout 300 apt-get update -qq >/dev/null 2>&1 &&
      timeout 300 apt-get install -y -qq --no-install-recommends \
        xboard xvfb xauth fairymax >/dev/null 2>&1
  fi
  if ! have_tools; then
    echo "NOT RUN: the XBoard game: the packages xboard, xvfb, xauth and fairymax are not installed"
    echo "and could not be installed here (this needs root and apt-get with a package mirror)."
    exit 0
  fi
fi

TC=1 INC=0 INSTALL=0 MATCH_TIMEOUT="${MATCH_TIMEOUT:-360}" \
  OUT="${OUT:-$ROOT/scripts/out/ci-xboard}" \
  "$ROOT/scripts/xboard-match.sh" 1 "${1:-quor3}"
status=$?
if [ "$status" = 0 ]; then
  echo "xboard-match: 1 passed, 0 failed"
else
  echo "xboard-match: 0 passed, 1 failed"
fi
exit "$status"
