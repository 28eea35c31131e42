#!/bin/sh
# Builds the libFuzzer targets (console loop, XBoard mode, UCI mode, book reader) and
# runs each for a while, starting from the sample inputs in tests/fuzz/corpus.
#
#   scripts/ci/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# SECONDS_PER_TARGET defaults to 30; the targets to console, xboard, uci and book.
# Inputs that find new coverage collect in build-fuzz/corpus/<target> (the
# seeds in the tree are not touched); a crash, hang or sanitizer report
# leaves its input in build-fuzz/artifacts/ and fails the run.
#
# clang and libFuzzer (Debian packages clang and libclang-rt-dev) are
# installed when missing. When they cannot be had this prints "NOT RUN: ..."
# and exits 77, or fails (exit 1) under CI=true or QUOR_FUZZ_REQUIRED=1 (as
# "make fuzz" sets).
set -eu
cd "$(dirname "$0")/../.."
ROOT=$(pwd)
SECONDS_PER_TARGET=${1:-30}
if [ $# -gt 0 ]; then shift; fi
TARGETS=${*:-console xboard uci book}
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-4}
CXX_FOR_FUZZ=${FUZZ_CXX:-clang++}

unavailable() {
  echo "NOT RUN: fuzzing: $1"
  if [ "${QUOR_FUZZ_REQUIRED:-0}" = 1 ] || [ "${CI:-}" = true ]; then exit 1; fi
  exit 77
}

probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  > "$probe_dir/probe.cpp"
links_libfuzzer() {
  "$CXX_FOR_FUZZ" -fsanitize=fuzzer,address,undefined "$probe_dir/probe.cpp" -o "$probe_dir/probe" >/dev/null 2>&1
}
if ! command -v "$CXX_FOR_FUZZ" >/dev/null 2>&1 || ! links_libfuzzer; then
  [ -n "${FUZZ_CXX:-}" ] || sh scripts/need-packages.sh - clang libclang-rt-dev ||
    unavailable "clang and libFuzzer not found and not installable"
  command -v "$CXX_FOR_FUZZ" >/dev/null 2>&1 || unavailable "$CXX_FOR_FUZZ not found"
  links_libfuzzer || unavailable "$CXX_FOR_FUZZ cannot link libFuzzer with the sanitizers"
fi

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CXX_FOR_FUZZ" \
  -DQUOR_FUZZ=ON -DQUOR_TESTS=OFF >/dev/null
for target in $TARGETS; do
  cmake --build "$BUILD_DIR" -j "$JOBS" --target "quor_fuzz_$target" >/dev/null
done

status=0
for target in $TARGETS; do
  corpus="$ROOT/$BUILD_DIR/corpus/$target"
  work="$ROOT/$BUILD_DIR/work/$target"
  artifacts="$ROOT/$BUILD_DIR/artifacts/$target"
  mkdir -p "$corpus" "$work" "$artifacts"
  # The console, XBoard and UCI targets open book.txt in the working directory
  # at start-up, as the program does; give them a small one.
  cp tests/fuzz/book.txt "$work/book.txt"
  echo "ci-fuzz: $target for $SECONDS_PER_TARGET s"
  if ! (cd "$work" && "$ROOT/$BUILD_DIR/tests/fuzz/quor_fuzz_$target" "$corpus" "$ROOT/tests/fuzz/corpus/$target" \
        -max_total_time="$SECONDS_PER_TARGET" -max_len=2048 -timeout=30 -rss_limit_mb=2048 \
        -dict="$ROOT/tests/fuzz/quor.dict" -print_final_stats=1 -artifact_prefix="$artifacts/" \
        > "$ROOT/$BUILD_DIR/$target.log" 2>&1); then
    echo "ci-fuzz: $target FAILED; see $BUILD_DIR/$target.log and $BUILD_DIR/artifacts/$target/"
    tail -n 40 "$ROOT/$BUILD_DIR/$target.log"
    status=1
  fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$ROOT/$BUILD_DIR/$target.log" | sed "s/^/ci-fuzz: $target /" || true
done
exit $status
