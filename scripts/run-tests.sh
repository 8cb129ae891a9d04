#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan and as released,
# and runs every test on both builds.
# JOBS sets the number of parallel build and test jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
phase "Dependencies"
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
configure_and_build asan
phase "Test"
ctest --preset asan -j "${JOBS:-$(nproc)}"

# The suites that draw pictures (label "picture") again under two other rasterisations of the
# machine's fonts: grayscale antialiasing with slight hinting, and no antialiasing. They judge
# text and lines by shape and contrast, so they pass whatever fonts a machine renders with.
# Their pictures go to build/asan/artefacts-fonts/<set-up>/.
for fonts in grayscale-slight no-antialias; do
  phase "Test (pictures, fonts: $fonts)"
  FONTCONFIG_FILE="$PWD/tests/fonts/$fonts.conf" \
    LADDER_ARTEFACT_DIR="$PWD/build/asan/artefacts-fonts/$fonts" \
    ctest --preset asan -L picture -j "${JOBS:-$(nproc)}"
done

# The build users run (RelWithDebInfo, no sanitizers): optimisation and another memory layout
# can show faults the sanitizer build hides, so the whole suite runs on it as well.
configure_and_build default
phase "Test (release build)"
ctest --preset default -j "${JOBS:-$(nproc)}"

# ThreadSanitizer: the protocol drivers, whose exports the runtime calls from several threads.
configure_and_build tsan
phase "Test (ThreadSanitizer)"
ctest --preset tsan -j "${JOBS:-$(nproc)}"

# ARM: the operator panel's drivers cross-built for armhf, their suites run under qemu-arm.
configure_and_build arm
phase "Test (ARM drivers under qemu-arm)"
ctest --preset arm -j "${JOBS:-$(nproc)}"
