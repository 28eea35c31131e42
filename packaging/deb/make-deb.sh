#!/bin/sh
# Builds the Debian package of Quor (Debian 12) from a staging tree:
#
#   packaging/deb/make-deb.sh [OUT_DIR]      (default build-deb)
#
# The programs are built with Debian's hardening flags (dpkg-buildflags) in
# OUT_DIR/build and installed by `make install` into OUT_DIR/root as the
# package lays them out: the programs in /usr/games, the book in
# /usr/share/games/quor (where they are built to look for it), the manual
# page in /usr/share/man/man6, with the copyright file and the changelog
# beside it in /usr/share/doc/quor. dpkg-shlibdeps finds the libraries the
# package depends on; dpkg-deb writes OUT_DIR/quor_VERSION_ARCH.deb and
# prints its path. Needs dpkg-dev (dpkg-buildflags, dpkg-shlibdeps).
#
# The package's version is the project's (`project(Quor VERSION ...)` in
# CMakeLists.txt); the build stops when the newest entry of the changelog
# here names another. The maintainer in control and changelog is a
# placeholder address: whoever publishes the package puts their own there.
set -eu
cd "$(dirname "$0")/../.."
here=packaging/deb
mkdir -p "${1:-build-deb}"
out=$(cd "${1:-build-deb}" && pwd)
JOBS=${JOBS:-2}
for tool in dpkg-deb dpkg-buildflags dpkg-shlibdeps; do
  command -v "$tool" >/dev/null 2>&1 || { echo "make-deb: $tool is missing (Debian package dpkg-dev)"; exit 1; }
done

version=$(sed -n 's/^project(Quor VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "make-deb: no project(Quor VERSION ...) in CMakeLists.txt"; exit 1; }
logged=$(sed -n '1s/^quor (\([^)]*\)).*/\1/p' "$here/changelog")
[ "$logged" = "$version" ] || {
  echo "make-deb: Quor is at version $version but the newest entry of $here/changelog is for ${logged:-none}:"
  echo "make-deb: add an entry for $version at its top"
  exit 1
}
arch=$(dpkg --print-architecture)
root="$out/root"
doc="$root/usr/share/doc/quor"
man6="$root/usr/share/man/man6"
rm -rf "$root" "$out/build"

# The hardening flags Debian builds its packages with (CMake takes CXXFLAGS
# and LDFLAGS from the environment on a fresh build folder); the debugging
# information goes when the programs are stripped below.
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS) -Wl,-z,now" \
  make install JOBS="$JOBS" INSTALL_BUILD_DIR="$out/build" DESTDIR="$root" PREFIX=/usr BINDIR=/usr/games \
  DATADIR=/usr/share/games/quor CMAKE_FLAGS=-DQUOR_TESTS=OFF >/dev/null

for program in quor1 quor2 quor3; do
  strip --remove-section=.comment --remove-section=.note --strip-unneeded "$root/usr/games/$program"
done
# Manual pages are compressed, and so are the links to them.
gzip -9n "$man6/quor.6"
for program in quor1 quor2 quor3; do
  rm "$man6/$program.6"
  ln -s quor.6.gz "$man6/$program.6.gz"
done
install -d "$doc" "$root/usr/share/lintian/overrides"
install -m 644 "$here/copyright" "$doc/copyright"
install -m 644 "$here/lintian-overrides" "$root/usr/share/lintian/overrides/quor"
gzip -9n <"$here/changelog" >"$doc/changelog.gz"
chmod 644 "$doc/changelog.gz"

# dpkg-shlibdeps reads debian/control of the folder it runs in.
shlibs_dir=$(mktemp -d)
trap 'rm -rf "$shlibs_dir"' EXIT
mkdir "$shlibs_dir/debian"
printf 'Source: quor\n\nPackage: quor\nArchitecture: any\n' >"$shlibs_dir/debian/control"
depends=$(cd "$shlibs_dir" && dpkg-shlibdeps -O -e"$root/usr/games/quor1" -e"$root/usr/games/quor2" \
  -e"$root/usr/games/quor3" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "make-deb: dpkg-shlibdeps found no dependencies"; exit 1; }

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -exec md5sum {} + | sort -k 2) >"$root/DEBIAN/md5sums"
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
  "$here/control" >"$root/DEBIAN/control"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -type d -exec chmod 755 {} +

package="$out/quor_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$package" >/dev/null
echo "$package"
