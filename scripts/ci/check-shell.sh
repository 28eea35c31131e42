#!/bin/sh
# Runs shellcheck over every shell script in the repository: the files named
# *.sh and those whose first line starts them with sh or bash (.ci/run).
# Any finding fails; a line that means what shellcheck doubts says so in a
# "# shellcheck disable=..." comment with its reason. shellcheck (Debian
# package shellcheck) is installed when it is missing; when it cannot be
# had this prints "NOT RUN: ..." and exits 77 (1 under CI=true).
set -eu
cd "$(dirname "$0")/../.."

command -v shellcheck >/dev/null 2>&1 || sh scripts/need-packages.sh shellcheck shellcheck || {
  echo "NOT RUN: shell check: shellcheck not found and not installable"
  [ "${CI:-}" = true ] && exit 1
  exit 77
}

is_shell_script() {
  case $1 in *.sh) return 0 ;; esac
  head -n 1 "$1" 2>/dev/null | grep -qE '^#!(/usr)?/bin/(env )?(ba)?sh( |$)'
}

list=$(mktemp)
trap 'rm -f "$list"' EXIT
git ls-files | while IFS= read -r file; do
  if [ -f "$file" ] && is_shell_script "$file"; then printf '%s\n' "$file"; fi
done >"$list"
count=$(wc -l <"$list")
# -x follows the files a script sources (named by "# shellcheck source=").
if tr '\n' '\0' <"$list" | xargs -0 shellcheck -x; then
  echo "shell check: $count scripts, no findings"
else
  echo "shell check: findings in the scripts above"
  exit 1
fi
