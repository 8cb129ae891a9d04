#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the main job on the shipped example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
# Until the IDE compiles projects, the main job prints the PLC definition tables and the memory
# configuration of every model, read from the delivered config.ini next to the program.
./build/default/bin/plcdefs
