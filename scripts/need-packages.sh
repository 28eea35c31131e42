#!/bin/sh
# The one way a script of this project installs what it needs: makes sure
# the commands are here, installing their Debian packages with apt-get when
# they are missing:
#
#   scripts/need-packages.sh "COMMAND..." PACKAGE...
#
# A COMMAND that begins with "/" is a file that must exist (a package that
# brings no command of its own); COMMAND "-" installs the packages in any
# case (for a library that no command shows). Exits 0 when every command is
# found (after installing, if need be), and 77 ("cannot run here") when they
# cannot be had: not root (it never asks for other rights), no apt-get, or
# the installation failed. The package lists are brought up to date once per
# CI run (the stamp lives in $QUOR_APT_STAMP, default /tmp), and at most once
# an hour otherwise.
set -u
export PATH="$PATH:/usr/games"
commands=$1
shift

all_found() {
  [ "$commands" = - ] && return 1
  for c in $commands; do
    case $c in
      /*) [ -e "$c" ] || return 1 ;;
      *) command -v "$c" >/dev/null 2>&1 || return 1 ;;
    esac
  done
}

all_found && exit 0
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null 2>&1; then
  echo "need-packages: $* missing, and apt-get cannot install them here (not root or no apt-get);"
  echo "need-packages: as root: apt-get install $*"
  exit 77
fi
export DEBIAN_FRONTEND=noninteractive
stamp=${QUOR_APT_STAMP:-/tmp/quor-apt-updated}
if [ ! -e "$stamp" ] || [ -n "$(find "$stamp" -mmin +60 2>/dev/null)" ]; then
  echo "need-packages: apt-get update"
  timeout 600 apt-get update -qq >/dev/null 2>&1 && touch "$stamp"
fi
echo "need-packages: apt-get install $*"
if ! timeout 900 apt-get install -y -qq --no-install-recommends "$@" >/dev/null 2>&1; then
  echo "need-packages: apt-get install $* failed"
  exit 77
fi
[ "$commands" = - ] && exit 0
all_found || { echo "need-packages: $* installed, yet one of $commands is still missing"; exit 77; }
