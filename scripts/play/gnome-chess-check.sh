#!/usr/bin/env bash
# Starts the real GNOME Chess (Debian's gnome-chess) on a virtual X server
# with the engines.conf entry the README gives for Quor, once at each
# difficulty, Quor playing White, and checks what Quor was told and what it
# answered: the difficulty's options as "setoption" lines before the game,
# then a "bestmove" for the first move. GNOME Chess is driven only through its
# settings (opponent, difficulty, colour), so the check needs no clicks.
#
#   scripts/play/gnome-chess-check.sh [program]
#
# program  the engine: a path, or quor1/quor2/quor3 of $BUILD_DIR (default
#          quor3, built with `make programs` when missing).
# Environment: BUILD_DIR (default build), INSTALL=0 to install nothing
# (default: gnome-chess, xvfb and dbus-x11 with scripts/need-packages.sh),
# XVFB_SERVER (default 300), OUT (default scripts/out/gnome-chess-STAMP).
#
# Exit status 0 when every difficulty passed, 1 when one did not, 2 when the
# check could not run.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
export PATH="$PATH:/usr/games"
PROGRAM_ARG="${1:-quor3}"
BUILD_DIR="${BUILD_DIR:-build}"
XVFB_SERVER="${XVFB_SERVER:-300}"

have_tools() {
  command -v gnome-chess >/dev/null && command -v xvfb-run >/dev/null &&
    command -v dbus-run-session >/dev/null && command -v gsettings >/dev/null
}
if ! have_tools; then
  [ "${INSTALL:-1}" = 0 ] || sh "$ROOT/scripts/need-packages.sh" "gnome-chess xvfb-run dbus-run-session" \
    gnome-chess xvfb xauth dbus-x11 || true
  have_tools || { echo "The check needs the Debian packages gnome-chess xvfb xauth dbus-x11" >&2; exit 2; }
fi

# shellcheck source=scripts/play/program.sh
. "$ROOT/scripts/play/program.sh"
PROGRAM="$(quor_program "$PROGRAM_ARG")" || exit 2

OUT="${OUT:-$ROOT/scripts/out/gnome-chess-$(date +%Y%m%d-%H%M%S)}"
mkdir -p "$OUT"
WORK="$(mktemp -d /tmp/quor-gnome-chess.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/home/.config/gnome-chess"

# The engine as GNOME Chess starts it: a wrapper that keeps what passes
# each way. (The variables expand when the wrapper runs.)
# shellcheck disable=SC2016
{
  echo '#!/bin/sh'
  printf 'tee -a "$QUOR_IN" | %q | tee -a "$QUOR_OUT"\n' "$PROGRAM"
} >"$WORK/quor"
chmod +x "$WORK/quor"

# The README's entry, exactly as a user copies it, pointed at the wrapper.
ENTRY="$(awk '/^### GNOME Chess/ { on = 1 } on && /^```ini/ { grab = 1; next } grab && /^```/ { exit } grab' \
  "$ROOT/README.md")"
[ -n "$ENTRY" ] || { echo "README.md has no engines.conf entry under '### GNOME Chess'" >&2; exit 2; }
NAME="$(printf '%s\n' "$ENTRY" | sed -n '1s/^\[\(.*\)\]$/\1/p')"
printf '%s\n' "$ENTRY" | sed "s#^binary=.*#binary=$WORK/quor#" >"$WORK/home/.config/gnome-chess/engines.conf"

# One difficulty: GNOME Chess starts a game against the engine as soon as it
# opens, from the settings; it is stopped once Quor has moved (or after 30 s).
play_at() {
  local difficulty=$1
  export QUOR_IN="$OUT/$difficulty-in.log" QUOR_OUT="$OUT/$difficulty-out.log"
  : >"$QUOR_IN"
  : >"$QUOR_OUT"
  cat >"$WORK/session.sh" <<EOF
gsettings set org.gnome.Chess opponent '$NAME'
gsettings set org.gnome.Chess difficulty '$difficulty'
gsettings set org.gnome.Chess play-as 'black'
gnome-chess &
for _ in \$(seq 1 300); do grep -q '^bestmove' "$QUOR_OUT" && break; sleep 0.1; done
sleep 0.5
kill %1
EOF
  HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" timeout 60 \
    xvfb-run -n "$XVFB_SERVER" -s "-screen 0 1280x1024x24" dbus-run-session -- sh "$WORK/session.sh" \
    >"$OUT/$difficulty-gnome-chess.txt" 2>&1 || true
}

# What the entry asks for at a difficulty: "setoption name N value V" lines.
expected_options() {
  printf '%s\n' "$ENTRY" | sed -n "s/^option-$1-[0-9]*=//p" |
    awk '{ value = $NF; $NF = ""; sub(/ $/, ""); print "setoption name " $0 " value " value }'
}

STATUS=0
for difficulty in easy normal hard; do
  play_at "$difficulty"
  verdict=PASS
  while IFS= read -r line; do
    grep -qxF "$line" "$QUOR_IN" || { echo "$difficulty: Quor was not sent '$line'"; verdict=FAIL; }
  done < <(expected_options "$difficulty")
  move="$(sed -n 's/^bestmove \([^ ]*\).*/\1/p' "$QUOR_OUT" | head -1)"
  [ -n "$move" ] || { echo "$difficulty: Quor gave no move"; verdict=FAIL; }
  took="$(grep '^info' "$QUOR_OUT" | tail -1 | sed -n 's/.* time \([0-9]*\).*/\1/p')"
  echo "$difficulty: $verdict; sent: $(grep -c '^setoption' "$QUOR_IN") option(s), then" \
    "'$(grep '^go' "$QUOR_IN" | head -1 | sed 's/ *$//')'; Quor played ${move:-nothing} after ${took:-?} ms"
  [ "$verdict" = PASS ] || STATUS=1
done
echo "Logs in $OUT"
exit "$STATUS"
