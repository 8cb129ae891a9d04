#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the main job on the shipped example.
# JOBS sets the number of parallel build jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
phase "Dependencies"
bash scripts/install-deps.sh
phase "Configure"
new_log build/configure-default.log
quietly "cmake --preset default" build/configure-default.log cmake --preset default
echo "Configured build/default (log: build/configure-default.log)"
phase "Build"
cmake --build --preset default -j "${JOBS:-$(nproc)}"
phase "Run"
# Until the IDE compiles projects, the main job prints the PLC definition tables and the memory
# configuration of every model, read from the delivered config.ini next to the program.
./build/default/bin/plcdefs
