#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan, runs every test.
# JOBS sets the number of parallel build and test jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
phase "Dependencies"
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=${JOBS:-$(nproc)}
phase "Configure"
new_log build/configure-asan.log
quietly "cmake --preset asan" build/configure-asan.log cmake --preset asan
echo "Configured build/asan (log: build/configure-asan.log)"
phase "Build"
cmake --build --preset asan -j "$jobs"
phase "Test"
ctest --preset asan -j "$jobs"
