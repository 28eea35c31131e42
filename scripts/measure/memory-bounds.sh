#!/bin/sh
# Peak memory (maximum resident set size, from /usr/bin/time -v) and wall
# time of the input and book bounds, for one program or side by side with a
# reference build:
#
#   sh scripts/measure/memory-bounds.sh build/quor3 [REFERENCE_PROGRAM]
#
# Cases: one 300 MB line in UCI mode and in XBoard mode; 98 MB of piped
# lines while "go infinite" runs; "go movetime 100" with a 300 MB book.
# A figure to read, never a pass or fail: the tests check the behaviour.
set -eu
NEW=$1
REF=${2:-}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
SIZE_MB=${SIZE_MB:-300}
FLOOD_MB=${FLOOD_MB:-98}

# The inputs, written once.
python3 - "$WORK" "$SIZE_MB" "$FLOOD_MB" <<'PY'
import sys
work, size_mb, flood_mb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
line = b"x" * (size_mb << 20)
with open(work + "/uci_line.in", "wb") as f:
    f.write(b"uci\n" + line + b"\nisready\nquit\n")
with open(work + "/xboard_line.in", "wb") as f:
    f.write(b"xboard\n" + line + b"\nping 1\nquit\n")
flood = b"debug off\n" * ((flood_mb << 20) // 10)
with open(work + "/uci_flood.in", "wb") as f:
    f.write(b"uci\nposition startpos\ngo infinite\n" + flood + b"stop\nisready\nquit\n")
with open(work + "/uci_book.in", "wb") as f:
    f.write(b"uci\nsetoption name OwnBook value true\nposition startpos moves e2e4\ngo movetime 100\nquit\n")
book_line = b"e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 h2h3\n"
with open(work + "/book.txt", "wb") as f:
    f.write(book_line * ((size_mb << 20) // len(book_line)))
PY

# Runs the program on an input in the work folder (where book.txt is) and
# prints peak RSS in MB and the wall time.
measure() {
  program=$1
  input=$2
  cp "$program" "$WORK/quor"
  (cd "$WORK" && /usr/bin/time -v ./quor < "$input" > "$WORK/out" 2> "$WORK/time") || true
  rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK/time")
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$WORK/time")
  printf '%8d MB  %10s' $((rss_kb / 1024)) "$wall"
}

printf '%-34s %-24s %s\n' "case" "this program" "${REF:+reference}"
for case in uci_line xboard_line uci_flood uci_book; do
  printf '%-34s ' "$case"
  measure "$NEW" "$WORK/$case.in"
  if [ -n "$REF" ]; then
    printf '   '
    measure "$REF" "$WORK/$case.in"
  fi
  printf '\n'
done
