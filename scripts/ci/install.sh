#!/bin/sh
# CI stage for Quor installed like any engine:
#   1. `make install` into a staging prefix; the installed quor3, started
#      from a folder of its own that has no book, runs its benchmark (the node
#      count of tests/signature.txt) and plays a book move from the start,
#      which it finds only in the data folder (without it: "Opening book
#      missing."); `make uninstall` leaves no file behind;
#   2. `make deb`: the package has the project's version and holds the
#      files it should, its programs look for the book where it puts it, its
#      manual page renders without a warning, and lintian finds no error and
#      no warning.
#
# dpkg-dev and lintian are installed with apt-get when they are missing
# (scripts/need-packages.sh); when they cannot be had the package check
# prints "NOT RUN" and the stage exits 77 (a failure under CI=true).
set -eu
cd "$(dirname "$0")/../.."
ROOT=$(pwd)
JOBS=${JOBS:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "ci-install: FAILED: $1"
  exit 1
}

# --- make install, the installed program, make uninstall
prefix="$work/prefix"
make install JOBS="$JOBS" PREFIX="$prefix" INSTALL_BUILD_DIR=build-install >/dev/null
for file in bin/quor1 bin/quor2 bin/quor3 share/quor/book.txt share/man/man6/quor.6 share/man/man6/quor1.6 \
  share/man/man6/quor2.6 share/man/man6/quor3.6; do
  [ -e "$prefix/$file" ] || fail "make install did not install $file"
done
mkdir "$work/elsewhere"
cd "$work/elsewhere"

bench_nodes=$(sed -n 's/^result 3 bench \([0-9]*\) .*/\1/p' "$ROOT/tests/signature.txt")
"$prefix/bin/quor3" bench >bench.out
grep -qx "Nodes: $bench_nodes" bench.out || fail "the installed quor3's benchmark did not count $bench_nodes nodes"
echo "ci-install: the installed quor3's benchmark: $bench_nodes nodes"

# The computer's first move from the start, at the console.
first_move() { printf 'on\nquit\n' | "$prefix/bin/quor3" | sed -n 's/.*Computer.s move: \([a-h1-8]*\).*/\1/p'; }
book_firsts=$(cut -d' ' -f1 "$prefix/share/quor/book.txt" | sort -u)
move=$(first_move)
printf 'on\nquit\n' | "$prefix/bin/quor3" | grep -q "Opening book missing" && fail "the installed quor3 found no book"
printf '%s\n' "$book_firsts" | grep -qx "$move" || fail "the installed quor3's first move $move is no book move"
echo "ci-install: the installed quor3 plays $move from its book in $prefix/share/quor"
# The check can fail: without the book in the data folder the book is missing.
mv "$prefix/share/quor/book.txt" "$work/book.txt"
printf 'on\nquit\n' | "$prefix/bin/quor3" | grep -q "Opening book missing" ||
  fail "the installed quor3 found a book with none in its data folder"
mv "$work/book.txt" "$prefix/share/quor/book.txt"

cd "$ROOT"
make uninstall PREFIX="$prefix" >/dev/null
left=$(find "$prefix" -type f -o -type l)
[ -z "$left" ] || fail "make uninstall left $left"
echo "ci-install: make install and make uninstall passed"

# --- the Debian package
if ! sh scripts/need-packages.sh "dpkg-deb dpkg-shlibdeps dpkg-buildflags lintian man" dpkg-dev lintian man-db; then
  echo "NOT RUN: the Debian package: dpkg-dev and lintian are not installed and could not be installed here"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
package=$(JOBS="$JOBS" sh packaging/deb/make-deb.sh "$work/deb" | tail -n 1)
dpkg-deb -c "$package" | awk '{ print $6 }' | sed 's|^\./||; /\/$/d; /^$/d' | sort >"$work/contents"
cat >"$work/expected" <<'LIST'
usr/games/quor1
usr/games/quor2
usr/games/quor3
usr/share/doc/quor/changelog.gz
usr/share/doc/quor/copyright
usr/share/games/quor/book.txt
usr/share/lintian/overrides/quor
usr/share/man/man6/quor.6.gz
usr/share/man/man6/quor1.6.gz
usr/share/man/man6/quor2.6.gz
usr/share/man/man6/quor3.6.gz
LIST
diff -u "$work/expected" "$work/contents" || fail "the package does not hold the files it should"
project_version=$(sed -n 's/^project(Quor VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
[ "$(dpkg-deb -f "$package" Version)" = "$project_version" ] ||
  fail "the package's version is not the project's, $project_version"
dpkg-deb -x "$package" "$work/unpacked"
cmp -s book.txt "$work/unpacked/usr/share/games/quor/book.txt" || fail "the package's book is not book.txt"
grep -q "/usr/share/games/quor" "$work/unpacked/usr/games/quor3" ||
  fail "the package's quor3 does not look for its book in /usr/share/games/quor"
"$work/unpacked/usr/games/quor3" bench | grep -qx "Nodes: $bench_nodes" || fail "the package's quor3 benchmark"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
  "$work/unpacked/usr/share/man/man6/quor.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page: $warnings"
lintian_status=0
lintian --fail-on error,warning "$package" >"$work/lintian.out" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.out" || true
[ "$lintian_status" = 0 ] || fail "lintian found errors or warnings"
echo "ci-install: the package $(basename "$package") holds what it should and lintian passes"
