#!/usr/bin/env bash
# The main job: installs what is missing, builds with the release preset only the programs it
# runs (ladderide, libaddrcheck.so with the delivered data files, make_example_project), writes
# the shipped example project (examples/conveyor.ladder) with the IDE's own project writer and
# compiles it in batch mode, as the host program does, into DIR (default build/example). Prints
# the host's messages, the exit code and the download files with their sizes; exits non-zero
# when the compile failed. JOBS sets the number of parallel build jobs (default: all
# processors). LADDER_BIN_DIR names a folder of built programs to use instead; install and
# build are then skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
if [ -n "${LADDER_BIN_DIR:-}" ]; then
  bin=$LADDER_BIN_DIR
else
  phase "Dependencies"
  bash scripts/install-deps.sh --main-job
  # A build from a clean tree: the IDE library compiled in batches of sources (unity build).
  CONFIGURE_OPTIONS=(-DLADDER_FAST_BUILD=ON)
  configure_and_build default ladderide addrcheck make_example_project
  bin=build/default/bin
fi
phase "Run"
out=${1:-build/example}
mkdir -p "$out/ladder" "$out/compile" "$out/macro/bin" "$out/macro/temp"
out=$(cd "$out" && pwd)
# The data root holds what is delivered beside the program, with its folders.
for item in config.ini ZelInstructionAddr.xml C_Lib macro; do
  if [ -e "$bin/$item" ]; then cp -r "$bin/$item" "$out/"; fi
done
if ! "$bin/make_example_project" examples/conveyor.ladder "$out" conveyor \
  >/dev/null 2>"$out/make_example_project.log"; then
  cat "$out/make_example_project.log" >&2
  exit 1
fi
status=0
LADDER_DATA_ROOT="$out" "$bin/ladderide" 1 0 conveyor HMK102 \
  >"$out/host-messages.bin" 2>"$out/ladderide.log" </dev/null || status=$?
echo "Project:       $out/ladder/conveyor.bin ($(stat -c %s "$out/ladder/conveyor.bin") bytes)"
echo "Host messages: $(cat "$out/host-messages.bin")"
echo "Exit code:     $status (1: compiled, 0: failed)"
echo "Download files in $out/compile:"
for file in "$out"/compile/*; do
  [ -f "$file" ] && printf '  %-18s %8d bytes\n' "$(basename "$file")" "$(stat -c %s "$file")"
done
[ "$status" -eq 1 ]
