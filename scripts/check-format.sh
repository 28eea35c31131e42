#!/bin/sh
# Checks that every C++ file follows the committed .clang-format, with the
# one clang-format version the formatting was decided with (14). Lists the
# files that differ and fails; `scripts/check-format.sh --fix` rewrites them.
# With another version or none, prints "NOT RUN: ..." and passes, since
# versions differ in small ways and would report false differences.
set -eu
cd "$(dirname "$0")/.."
PINNED=14
FORMAT=${CLANG_FORMAT:-clang-format}

if ! command -v "$FORMAT" >/dev/null 2>&1; then
  echo "NOT RUN: format check: $FORMAT not found"
  exit 0
fi
version=$("$FORMAT" --version | sed -n 's/.*version \([0-9][0-9]*\)\..*/\1/p')
if [ "$version" != "$PINNED" ]; then
  echo "NOT RUN: format check: $FORMAT is version ${version:-unknown}, the formatting is decided with $PINNED"
  exit 0
fi

files=$(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$FORMAT" -i $files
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
