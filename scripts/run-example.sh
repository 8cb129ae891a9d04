#!/usr/bin/env bash
# The main job (the README's first command); what it does, its argument and environment are
# in usage() below, which --help prints.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: scripts/run-example.sh [DIR]
       scripts/run-example.sh -h | --help

The main job: installs the Debian packages the release build needs that are missing
(scripts/install-deps.sh --main-job, through sudo when not run as root), builds with the
release preset (build/default) only the programs it runs (ladderide, libaddrcheck.so with
its data files, make_example_project), writes the example project examples/conveyor.ladder
with the IDE's own project writer and compiles it in batch mode, as the host program does.
It prints the host's messages, the exit code and the download files this run wrote with
their sizes. When the compile fails it shows the last lines of the IDE's log
(DIR/ladderide.log) and its path, then those of the function blocks' C compiler
(DIR/macro/temp/error.txt) when it wrote any, and exits with status 1. A DIR that is not a
folder or cannot be written is a usage error (status 2). Ctrl-C (SIGINT) or SIGTERM ends it
in any phase, as soon as the command running has stopped, by that signal (status 130 or 143)
and with nothing listed.

  DIR   the output folder (default: build/example in the repository): the project in
        DIR/ladder, the download files in DIR/compile, the programs' logs in DIR

Environment:
  JOBS=N              parallel build jobs (default: all processors)
  LADDER_BIN_DIR=BIN  use the programs already built in BIN (e.g. build/asan/bin); nothing
                      is installed or built
  INSTALL_DEPS_LOG=F  the package manager's log (default: build/install-deps.log in the
                      repository)
EOF
}

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/steps.sh"
end_on_signals

dirs=()
while (($#)); do
  case $1 in
    -h | --help) usage; exit 0 ;;
    --) shift; dirs+=("$@"); break ;;
    -?*) usage_error "unknown option $1" ;;
    *) dirs+=("$1") ;;
  esac
  shift
done
((${#dirs[@]} <= 1)) || usage_error "one DIR at most (got ${#dirs[@]}: ${dirs[*]})"

# LADDER_BIN_DIR and DIR are taken from the caller's folder. DIR is made before the long
# work, so a folder that cannot be written fails at once; its compile folder is emptied, so
# the download files listed at the end are this run's, as are the C compiler's messages.
if [ -n "${LADDER_BIN_DIR:-}" ]; then
  for program in ladderide make_example_project; do
    [ -x "$LADDER_BIN_DIR/$program" ] || usage_error "LADDER_BIN_DIR=$LADDER_BIN_DIR holds no built $program"
  done
  bin=$(cd -- "$LADDER_BIN_DIR" && pwd)
fi
out=${dirs[0]:-$root/build/example}
[ ! -e "$out" ] || [ -d "$out" ] || usage_error "DIR $out is a file, not a folder"
{ mkdir -p -- "$out/ladder" "$out/macro/bin" "$out/macro/temp" && rm -rf -- "$out/compile" &&
  rm -f -- "$out/macro/temp/error.txt" &&
  mkdir -- "$out/compile" && : >"$out/ladderide.log"; } 2>/dev/null ||
  usage_error "DIR $out cannot be written"
out=$(cd -- "$out" && pwd)

cd "$root"
if [ -z "${LADDER_BIN_DIR:-}" ]; then
  phase "Dependencies"
  bash scripts/install-deps.sh --main-job
  # A build from a clean tree: the IDE library compiled in batches of sources (unity build).
  CONFIGURE_OPTIONS=(-DLADDER_FAST_BUILD=ON)
  configure_and_build default ladderide addrcheck make_example_project
  bin=build/default/bin
fi
phase "Run"
# The data root holds what is delivered beside the program, with its folders.
for item in config.ini ZelInstructionAddr.xml C_Lib macro; do
  if [ -e "$bin/$item" ]; then cp -r "$bin/$item" "$out/"; fi
done
status=0
"$bin/make_example_project" examples/conveyor.ladder "$out" conveyor \
  >/dev/null 2>"$out/make_example_project.log" || status=$?
end_if_signalled "$status"
if ((status)); then
  report_failure "writing the example project (exit $status)" "$out/make_example_project.log"
  exit 1
fi
LADDER_DATA_ROOT="$out" "$bin/ladderide" 1 0 conveyor HMK102 \
  >"$out/host-messages.bin" 2>"$out/ladderide.log" </dev/null || status=$?
# Interrupted: the IDE has removed what it wrote; there is nothing to list.
end_if_signalled "$status"
echo "Project:       $out/ladder/conveyor.bin ($(stat -c %s "$out/ladder/conveyor.bin") bytes)"
echo "Host messages: $(cat "$out/host-messages.bin")"
echo "Exit code:     $status (1: compiled, 0: failed)"
echo "Download files in $out/compile:"
files=0
for file in "$out"/compile/*; do
  [ -f "$file" ] || continue
  printf '  %-18s %8d bytes\n' "$(basename "$file")" "$(stat -c %s "$file")"
  files=$((files + 1))
done
((files)) || echo "  (none)"
if [ "$status" -ne 1 ]; then
  report_failure "compiling the example (exit code $status, not 1)" "$out/ladderide.log"
  # The log says that the function blocks' code is missing; the compiler says why.
  if [ -s "$out/macro/temp/error.txt" ]; then
    {
      echo "The function blocks' C compiler wrote ($out/macro/temp/error.txt):"
      last_lines "$out/macro/temp/error.txt"
    } >&2
  fi
  exit 1
fi
