#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the main job on the shipped example.
# JOBS sets the number of parallel build jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
phase "Dependencies"
bash scripts/install-deps.sh
configure_and_build default
phase "Run"
# Until the IDE compiles projects, the main job prints the PLC definition tables and the memory
# configuration of every model, read from the delivered config.ini next to the program.
./build/default/bin/plcdefs
