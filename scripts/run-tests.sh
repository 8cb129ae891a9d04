#!/usr/bin/env bash
# The test command (the README's second command, what CI runs); what it does and its
# environment are in usage() below, which --help prints.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: scripts/run-tests.sh
       scripts/run-tests.sh -h | --help

Installs the Debian packages the builds and the suites need that are missing
(scripts/install-deps.sh, through sudo when not run as root), then builds and tests, each
phase under a heading:
  1. the asan preset (build/asan: AddressSanitizer and UBSan) and every suite;
  2. the suites that draw pictures (label "picture") again under two other font set-ups
     (tests/fonts/), their pictures in build/asan/artefacts-fonts/;
  3. the release build users run (default preset, build/default) and every suite;
  4. the protocol drivers under ThreadSanitizer (tsan preset, build/tsan);
  5. the operator panel's drivers cross-built for ARM (arm preset, build/arm), their suites
     under qemu-arm;
  6. the fuzz targets (fuzz preset, build/fuzz: clang, libFuzzer, ASan and UBSan), then the
     coverage gate of scripts/fuzz.sh: each target replays its committed seeds once and must
     reach the functions its list names (no fuzzing; logs in build/fuzz/fuzz-runs/).
It stops at the first phase that fails. It takes no arguments.

Environment:
  JOBS=N              parallel build and test jobs (default: all processors)
  INSTALL_DEPS_LOG=F  the package manager's log (default: build/install-deps.log)
EOF
}

cd "$(dirname "$0")/.."
source scripts/steps.sh
end_on_signals
for arg in "$@"; do
  case $arg in
    -h | --help) usage; exit 0 ;;
    -?*) usage_error "unknown option $arg" ;;
    *) usage_error "takes no arguments (got $arg)" ;;
  esac
done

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

# The fuzz targets: a change that breaks their build, or seeds that no longer reach the
# functions their target exists for, fail here. The gate only replays the seeds; fuzzing
# itself is scripts/fuzz.sh's by hand.
configure_and_build fuzz
phase "Fuzz targets (coverage gate of the seeds)"
FUZZ_NO_BUILD=1 FUZZ_GATE_ONLY=1 FUZZ_JOBS="${JOBS:-$(nproc)}" bash scripts/fuzz.sh
