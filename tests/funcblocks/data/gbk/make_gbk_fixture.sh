#!/bin/sh
# Writes DIR/C_Lib/CACI.c: the UTF-8 text beside this script in GBK, with CR LF line ends, as
# the library sources of the original delivery are stored.
set -eu
here=$(dirname "$0")
mkdir -p "$1/C_Lib"
iconv -f UTF-8 -t GBK "$here/CACI.utf8.c" | sed 's/$/\r/' > "$1/C_Lib/CACI.c"
