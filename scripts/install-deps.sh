#!/usr/bin/env bash
# The installer of the packages the two main scripts need; what it does, its options and
# environment are in usage() below, which --help prints.
# Test-only: INSTALL_DEPS_TEST_PACKAGES adds package names and installs from the package lists as
# they are (no apt-get update), so a test can try a name that does not exist without network.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: scripts/install-deps.sh [--check] [--main-job]
       scripts/install-deps.sh -h | --help

Installs the Debian 12 packages the builds and the suites need that are missing (through
sudo when not run as root) and runs the setup steps not done yet (the armhf Qt sysroot of
the ARM drivers). It prints one line before the install and before each setup step, and one
summary line at the end; the package manager's output goes to a log, whose last lines are
shown when something fails.

  --check     only says what is missing; exit status 1 when something is
  --main-job  only what the release build and the main job need (scripts/run-example.sh)

Environment:
  INSTALL_DEPS_LOG=F  the package manager's log (default: build/install-deps.log in the
                      repository)
EOF
}

cd "$(dirname "$0")/.."
source scripts/steps.sh

packages=(
  cmake ninja-build g++ clang libclang-rt-dev pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-5compat-dev qt6-serialport-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev libxcb1-dev
  libsqlite3-dev sqlite3 libdxflib-dev
  gcc-arm-none-eabi binutils-arm-none-eabi libnewlib-arm-none-eabi
  libbenchmark-dev libgtest-dev
  python3 python3-ezdxf python3-pyqt5 fonts-wqy-microhei socat tshark xvfb xclip
  pngcheck valgrind gdb
  libmodbus-dev
  fonts-dejavu-core
  qt6-translations-l10n
  g++-arm-linux-gnueabihf qemu-user
)
# What the release build's configure and the main job need: the others serve the suites (test
# peers, decoders, fonts of the pictures) and the sanitizer, fuzz and ARM builds.
main_job_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-5compat-dev qt6-serialport-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev libxcb1-dev
  libsqlite3-dev libdxflib-dev
  gcc-arm-none-eabi binutils-arm-none-eabi libnewlib-arm-none-eabi
  libbenchmark-dev libmodbus-dev
  fonts-dejavu-core qt6-translations-l10n
)

check_only=false
main_job=false
for arg in "$@"; do
  case $arg in
    --check) check_only=true ;;
    --main-job) main_job=true ;;
    -h | --help) usage; exit 0 ;;
    -?*) usage_error "unknown option $arg" ;;
    *) usage_error "takes no arguments (got $arg)" ;;
  esac
done
$main_job && packages=("${main_job_packages[@]}")
log=${INSTALL_DEPS_LOG:-$PWD/build/install-deps.log}
log_started=false
installed=0
steps_run=0
missing_work=()

plural() { if [ "$1" -eq 1 ]; then echo "$1 $2"; else echo "$1 ${2}s"; fi; }

# The first piece of work starts a new log (in a temporary folder when the build folder
# cannot be written) and asks for the sudo password once, before the quiet commands.
start_work() {
  if ! $log_started; then
    new_log "$log" 2>/dev/null || log=$(mktemp -d)/install-deps.log
    log_started=true
    [ "$(id -u)" -eq 0 ] || sudo -v
  fi
}

# setup_step TITLE CHECK COMMAND...: runs COMMAND quietly unless the shell test CHECK shows the
# step is done already. Steps written before install_packages run before the packages are
# installed (an architecture must be added before its packages), later ones after.
setup_step() {
  local title=$1 check=$2
  shift 2
  if (eval "$check") >/dev/null 2>&1; then return 0; fi
  if $check_only; then missing_work+=("setup \"$title\""); return 0; fi
  echo "Setting up: $title"
  start_work
  quietly "$title" "$log" "$@"
  steps_run=$((steps_run + 1))
}

# install_packages NAME...: installs the packages that are not installed yet (NAME or
# NAME:ARCH).
install_packages() {
  local missing=() p
  local -A present=()
  # One query for all: "name:arch" of each installed package, and "name" alone for the
  # machine's own architecture and "all".
  while IFS= read -r p; do present[$p]=1; done < <(
    dpkg-query -W -f='${Status}|${Package}|${Architecture}\n' "$@" 2>/dev/null |
      awk -F'|' -v native="$(dpkg --print-architecture)" \
        '$1 == "install ok installed" { print $2 ":" $3; if ($3 == native || $3 == "all") print $2 }')
  for p in "$@"; do
    [ -n "${present[$p]:-}" ] || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if $check_only; then missing_work+=("${missing[@]}"); return 0; fi
  echo "Installing $(plural ${#missing[@]} package): ${missing[*]}"
  start_work
  if [ -z "${INSTALL_DEPS_TEST_PACKAGES:-}" ]; then
    quietly "apt-get update" "$log" as_root apt-get -o DPkg::Lock::Timeout=60 update
  fi
  quietly "installing $(plural ${#missing[@]} package)" "$log" as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=60 install -y --no-install-recommends "${missing[@]}"
  installed=$((installed + ${#missing[@]}))
}

# The summary line.
finish() {
  if $check_only; then
    if ((${#missing_work[@]})); then
      local text
      text=$(printf ', %s' "${missing_work[@]}")
      echo "Missing: ${text:2}"
      exit 1
    fi
    echo "Nothing missing"
  elif ((installed + steps_run)); then
    local summary
    summary="Installed $(plural $installed package)"
    ((steps_run == 0)) || summary+=", ran $(plural $steps_run "setup step")"
    echo "$summary (log: $log)"
  else
    echo "Nothing missing: all ${#packages[@]} packages are installed"
  fi
}

# Setup steps that must come before the packages go here, one line each, for example
#   setup_step "armhf architecture" "dpkg --print-foreign-architectures | grep -qx armhf" as_root dpkg --add-architecture armhf
# shellcheck disable=SC2086  # the test-only names are split at blanks on purpose
install_packages "${packages[@]}" ${INSTALL_DEPS_TEST_PACKAGES:-}
# Setup steps that need the packages go here, one line each, for example
#   setup_step "test peers from npm" "test -d tests/peers/node_modules" npm ci --prefix tests/peers
$main_job ||
  setup_step "armhf Qt sysroot of the ARM drivers" "bash scripts/armhf-sysroot.sh --check" bash scripts/armhf-sysroot.sh
finish
