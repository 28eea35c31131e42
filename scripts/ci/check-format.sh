#!/bin/sh
# Checks that every C++ file follows the committed .clang-format, with the
# one clang-format version the formatting was decided with (14). Lists the
# files that differ and fails; `scripts/ci/check-format.sh --fix` rewrites them.
# clang-format 14 is installed (Debian package clang-format-14) when it is
# missing. When it cannot be had this prints "NOT RUN: ..." and exits 77
# (1 under CI=true), since other versions differ in small ways and would
# report false differences.
set -eu
cd "$(dirname "$0")/../.."
PINNED=14

not_run() {
  echo "NOT RUN: format check: $1"
  [ "${CI:-}" = true ] && exit 1
  exit 77
}

version_of() { "$1" --version 2>/dev/null | sed -n 's/.*version \([0-9][0-9]*\)\..*/\1/p'; }

if [ -n "${CLANG_FORMAT:-}" ]; then
  FORMAT=$CLANG_FORMAT
else
  command -v clang-format-$PINNED >/dev/null 2>&1 || sh scripts/need-packages.sh clang-format-$PINNED clang-format-$PINNED ||
    not_run "clang-format-$PINNED not found and not installable"
  FORMAT=clang-format-$PINNED
fi
command -v "$FORMAT" >/dev/null 2>&1 || not_run "$FORMAT not found"
version=$(version_of "$FORMAT")
[ "$version" = "$PINNED" ] ||
  not_run "$FORMAT is version ${version:-unknown}, the formatting is decided with $PINNED"

files=$(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 "$FORMAT" -i
  exit 0
fi
differ=0
checked=0
for f in $files; do
  checked=$((checked + 1))
  if ! "$FORMAT" "$f" | cmp -s - "$f"; then
    echo "not formatted: $f"
    differ=$((differ + 1))
  fi
done
echo "format check: $checked files, $differ not formatted"
[ "$differ" = 0 ]
