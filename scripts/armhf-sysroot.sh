#!/usr/bin/env bash
# Makes the armhf sysroot of the ARM build (cmake/arm-linux-gnueabihf.cmake): Qt 6 for 32-bit
# ARM with the libraries it needs, unpacked from Debian's armhf packages into
# build/armhf-sysroot. It installs nothing on the machine and needs no root: apt works on
# package lists of its own under build/armhf-apt, and dpkg-deb unpacks what it downloaded. The
# machine's Qt packages (amd64) are never touched, so the native build is not disturbed.
#   armhf-sysroot.sh           makes the sysroot (anew when its package list changed)
#   armhf-sysroot.sh --check   exit status 0 when the sysroot is there and up to date
# Environment: LADDER_ARM_SYSROOT names another folder for the sysroot.
set -euo pipefail
cd "$(dirname "$0")/.."

# Run-time libraries of the drivers and their suites (QtSerialPort for suites that talk to a
# peer over a pty; libmodbus for the Modbus suite's slave in process), taken with everything
# they depend on.
runtime=(libqt6core6 libqt6test6 libqt6serialport6 libmodbus5)
# Headers, CMake packages, pkg-config files and qmake's platform files, taken alone: what
# they depend on is the GUI's.
development=(qt6-base-dev qmake6 qt6-serialport-dev libmodbus-dev)

root=${LADDER_ARM_SYSROOT:-$PWD/build/armhf-sysroot}
apt_dir=$PWD/build/armhf-apt
stamp=$root/.packages
wanted="${runtime[*]} + ${development[*]}"

if [ "${1:-}" = --check ]; then
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]
  exit
fi

apt_options=(-q -o APT::Architecture=armhf -o APT::Architectures::=armhf
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::State::status="$apt_dir/status"
  -o Dir::Cache="$apt_dir/cache" -o APT::Install-Recommends=false)
# As root, apt downloads as the user _apt, which may not write into the build folder.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)

rm -rf "$apt_dir" "$root.new"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$root.new"
: >"$apt_dir/status"
apt-get "${apt_options[@]}" update
apt-get "${apt_options[@]}" install --download-only -y "${runtime[@]}"
(cd "$apt_dir/cache/archives" && apt-get "${apt_options[@]}" download "${development[@]}")

for deb in "$apt_dir"/cache/archives/*.deb; do
  echo "Unpacking $(basename "$deb")"
  dpkg-deb -x "$deb" "$root.new"
done
# A link to an absolute path would lead out of the sysroot into the build machine's files.
while IFS= read -r -d '' link; do
  ln -sfn "$(realpath -m -s --relative-to="$(dirname "$link")" "$root.new$(readlink "$link")")" "$link"
done < <(find "$root.new" -type l -lname '/*' -print0)

echo "$wanted" >"$root.new/.packages"
rm -rf "$root"
mv "$root.new" "$root"
rm -rf "$apt_dir"
echo "armhf sysroot: $root"
