# shellcheck shell=bash
# Helpers of the scripts in this folder (sourced, not run): a heading per phase, and long
# commands run quietly into a log whose last lines are shown when they fail.

# usage_error MESSAGE: the script's name and MESSAGE in one line, then the script's usage
# (its function usage), on standard error; exits with status 2.
usage_error() {
  echo "$(basename "$0"): $1" >&2
  usage >&2
  exit 2
}

# end_on_signals: from now on SIGINT and SIGTERM end the script by the same signal once the
# command running has ended, even when that command handled the signal and ended normally (a
# build tool interrupted by Ctrl-C): whoever started the script sees the interruption (a shell
# reports status 130 or 143) and nothing after it runs.
end_on_signals() {
  trap 'end_by_signal INT' INT
  trap 'end_by_signal TERM' TERM
}

# end_by_signal NAME: ends the script by the signal NAME, with its default action.
end_by_signal() {
  trap - "$1"
  kill -s "$1" $$
}

# end_if_signalled STATUS: when STATUS is that of a command ended by SIGINT or SIGTERM, the
# script ends by the same signal.
end_if_signalled() {
  case $1 in
    130) end_by_signal INT ;;
    143) end_by_signal TERM ;;
  esac
}

# phase TITLE: the heading of one phase, with the time since the script started.
phase() {
  printf '== %s (%d:%02d)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60))
}

# as_root COMMAND...: runs COMMAND as root, through sudo when the user is not root.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# new_log PATH: makes PATH an empty log, its folder created; fails when it cannot be written.
new_log() {
  mkdir -p "$(dirname "$1")" && : >"$1"
}

# last_lines FILE: the last lines of FILE, indented.
last_lines() {
  tail -n 25 "$1" | sed 's/^/  /'
}

# report_failure WHAT LOG: what failed, the last lines of LOG and its path, on standard error.
report_failure() {
  {
    echo "Failed: $1. Last lines of the log:"
    last_lines "$2"
    echo "Full log: $2"
  } >&2
}

# quietly TITLE LOG COMMAND...: runs COMMAND with its output appended to LOG. When it fails,
# prints what failed, the last lines of LOG and its path to stderr, and returns its status.
quietly() {
  local title=$1 log=$2 status=0
  shift 2
  printf '\n$ %s\n' "$*" >>"$log"
  "$@" >>"$log" 2>&1 </dev/null || status=$?
  ((status == 0)) || report_failure "$title (exit $status)" "$log"
  return "$status"
}

# configure_and_build PRESET [TARGET...]: the configure phase (quiet, logged) and the build
# phase of a CMake preset, of the targets named or else of everything; JOBS sets the number of
# parallel build jobs (default: all processors). The array CONFIGURE_OPTIONS, when set, adds
# options to the configure command.
configure_and_build() {
  local preset=$1 log=build/configure-$1.log
  local options=(${CONFIGURE_OPTIONS[@]+"${CONFIGURE_OPTIONS[@]}"})
  shift
  phase "Configure"
  new_log "$log"
  quietly "cmake --preset $preset ${options[*]}" "$log" \
    cmake --preset "$preset" ${options[@]+"${options[@]}"}
  echo "Configured build/$preset (log: $log)"
  phase "Build${1:+ ($*)}"
  cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}" ${1:+--target "$@"}
}
