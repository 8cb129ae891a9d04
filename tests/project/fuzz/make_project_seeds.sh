#!/bin/bash
# Writes the seeds of fuzz_project_stream (seeds/project_stream/) and their manifest
# (project_stream_seeds.txt, the form in ProjectSeedManifest.h): whole saved projects, written
# by the IDE's own project writer from an ordinary build (default build/default):
#   example.tvp     the shipped example (examples/conveyor.ladder through make_example_project)
#   rich.tvp        something in every section (with a spline drawing imported besides),
#                   large_cut.tvp the generated large project cut small (make_project_seeds.cpp
#                   beside this script)
#   v3, v9, v17     the new project in the forms of older versions, as the independent writer
#                   of tests/project/golden/project_stream.py makes them for tst_projectfile
# It writes its own seeds by name and deletes nothing: the other files of the folder (the
# inputs of findings, whatever their names) stay, with their lines. tst_projectseeds checks
# that every seed opens as its line says. The rich project's imported graphics also go,
# record by record, to tests/motion/data/graphic_records.txt, from which
# tests/make_fuzz_seeds.py makes seeds of fuzz_graphic_record and fuzz_upload_parts. Run
# after a change of the stream or of these projects:
#
#   tests/project/fuzz/make_project_seeds.sh [BUILD_DIR]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
seeds=$here/seeds/project_stream
manifest=$here/project_stream_seeds.txt
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0

mkdir -p "$tmp/seeds" "$tmp/versions"
"$build/bin/make_example_project" "$root/examples/conveyor.ladder" "$tmp" example >/dev/null
cp "$tmp/ladder/example.bin" "$tmp/seeds/example.tvp"
"$build/bin/make_project_seeds" "$tmp/seeds" "$root/tests/data/dxf/spline_chain.dxf" >"$tmp/lines"
/usr/bin/python3 "$root/tests/project/golden/project_stream.py" versions \
    "$root/tests/project/golden/new_project.tvp" "$tmp/versions"
for v in 3 9 17; do
    cp "$tmp/versions/v$v.tvp" "$tmp/seeds/v$v.tvp"
done

new="Main(OB0)|SBR_0(SBR0)|INTR_0(INTR0)"
{
    echo "# What the IDE's open makes of each seed in seeds/project_stream (ProjectSeedManifest.h);"
    echo "# written by make_project_seeds.sh, checked by tst_projectseeds."
    # The example as examples/README.md tells it: three programs of 6, 2 and 1 networks, one
    # function block.
    echo "example.tvp programs=$new networks=6,2,1 blocks=1 version=20"
    cat "$tmp/lines"
    # The new project of older versions (tst_projectfile's olderVersionStreams): a variable
    # from version 4, a monitor table from 6, the auto-save option (5 minutes) from 7.
    echo "v3.tvp programs=$new networks=16,16,16 variables=0 monitor=0 version=3"
    echo "v9.tvp programs=$new networks=16,16,16 variables=1 monitor=1 autosave=5 version=9"
    echo "v17.tvp programs=$new networks=16,16,16 variables=1 monitor=1 autosave=5 version=17"
    # The lines of the other seeds, as they stand.
    if [ -f "$manifest" ]; then
        awk -v ours="$(ls "$tmp/seeds")" '
            BEGIN { n = split(ours, names, "\n"); for (i = 1; i <= n; i++) own[names[i]] = 1 }
            !/^#/ && NF && !($1 in own)' "$manifest"
    fi
} >"$tmp/manifest"

mkdir -p "$seeds"
cp "$tmp/seeds/"* "$seeds/"
cp "$tmp/manifest" "$manifest"
mv "$seeds/graphic_records.txt" "$root/tests/motion/data/graphic_records.txt"
ls -l "$seeds"
