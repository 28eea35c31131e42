# shellcheck shell=bash
# The program a play script puts before a GUI, for scripts to source:
#
#   . "$ROOT/scripts/play/program.sh"
#   PROGRAM="$(quor_program "$ARG")" || exit 2
#
# ARG is a path, or quor1/quor2/quor3 of $BUILD_DIR (default build) under
# $ROOT, built with `make programs` when it is missing. Prints the program's
# absolute path; says why on standard error and fails when there is none.
quor_program() {
  local arg=$1 program
  case "$arg" in
    */*) program="$arg" ;;
    *) program="$ROOT/${BUILD_DIR:-build}/$arg" ;;
  esac
  if [ ! -x "$program" ]; then
    case "$arg" in
      quor[123])
        echo "Building $arg in ${BUILD_DIR:-build} ..." >&2
        make -C "$ROOT" programs BUILD_DIR="${BUILD_DIR:-build}" JOBS="${JOBS:-4}" >/dev/null
        ;;
    esac
  fi
  [ -x "$program" ] || { echo "No program at $program" >&2; return 1; }
  echo "$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
}
