#!/bin/bash
# Builds the fuzz preset (clang, libFuzzer, ASan+UBSan) and runs every fuzz target for SECONDS
# (default 60) from its committed seeds and dictionary, then prints per target: executions,
# executions per second (of run time and of CPU time), coverage and any finding with its input.
#
#   scripts/fuzz.sh [SECONDS]
#
# FUZZ_JOBS=N       targets run at once, one process (one core) each; default: the machine's cores
# FUZZ_TARGETS="…"  run only these targets (names as in build/fuzz/bin, e.g. fuzz_s7tcp)
# FUZZ_NO_BUILD=1   use the build as it is
#
# Coverage is given twice: "counters" is the number of coverage counters compiled into the
# target and the libraries it loads (what libFuzzer reports at start; "modules" splits it by
# executable and library), "cov" the number of them the run reached. Each run keeps its log, the inputs it found and its findings in
# build/fuzz/fuzz-runs/<target>/ (the committed seeds are only read). A finding is a crash, a
# sanitizer report, a leak, a timeout or running out of memory; libFuzzer writes the input that
# caused it into the run's findings/ folder, and this script prints that input's path and its
# first bytes. The exit status is 0 when no target had a finding, 1 otherwise.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/fuzz
jobs=${FUZZ_JOBS:-$(nproc)}

if [[ ! $seconds =~ ^[0-9]+$ ]] || (( seconds < 1 )); then
    echo "usage: scripts/fuzz.sh [SECONDS]   (whole seconds, default 60)" >&2
    exit 2
fi

cd "$root"
if [[ -z ${FUZZ_NO_BUILD:-} ]]; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz
fi
manifest=$build/fuzz_targets.txt
if [[ ! -f $manifest ]]; then
    echo "no fuzz build in $build (run without FUZZ_NO_BUILD)" >&2
    exit 2
fi

runs=$build/fuzz-runs
mkdir -p "$runs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# run_one NAME SEEDS DICT: one target's run in runs/NAME (log, rc, cpu, corpus/, findings/).
run_one() {
    local name=$1 seeds=$2 dict=$3
    local dir=$runs/$name
    rm -rf "$dir"
    mkdir -p "$dir/corpus" "$dir/findings"
    local args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
                -artifact_prefix="$dir/findings/")
    [[ -n $dict ]] && args+=(-dict="$dict")
    local dirs=("$dir/corpus")
    [[ -n $seeds && -d $seeds ]] && dirs+=("$seeds")
    (
        cd "$dir"
        rc=0
        "$build/bin/$name" "${args[@]}" "${dirs[@]}" >log 2>&1 || rc=$?
        echo "$rc" >rc
        times >cpu   # second line: the CPU time of the target (user, system)
    )
}

# seconds_of 1m2.500s -> 62.500
seconds_of() {
    awk -v t="$1" 'BEGIN { split(t, a, "m"); sub("s", "", a[2]); printf "%.3f", a[1] * 60 + a[2] }'
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) on $(nproc) cores;" \
     "$jobs target(s) at once, ${seconds}s each"
names=()
running=0
while IFS=$'\t' read -r name seeds dict; do
    [[ -z $name || $name == \#* ]] && continue
    if [[ -n ${FUZZ_TARGETS:-} && " $FUZZ_TARGETS " != *" $name "* ]]; then
        continue
    fi
    names+=("$name")
    run_one "$name" "$seeds" "$dict" &
    running=$((running + 1))
    if (( running >= jobs )); then
        wait -n || true
        running=$((running - 1))
    fi
done <"$manifest"
wait || true
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo

failed=0
printf '%-24s %10s %8s %10s %9s %7s %8s  %-8s %s\n' \
    target execs exec/s exec/cpu-s counters cov ft finding modules
for name in "${names[@]}"; do
    dir=$runs/$name
    log=$dir/log
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    counters=$(sed -n 's/.*(\([0-9]*\) inline 8-bit counters).*/\1/p' "$log" | head -1)
    modules=$(sed -n 's/.*inline 8-bit counters): //p' "$log" | head -1 | grep -o '[0-9]* \[' \
              | tr -d ' [' | paste -sd+ || true)
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
    cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.*ft: \([0-9]*\).*/\1/p' <<<"$last")
    cpu=$(sed -n 2p "$dir/cpu" 2>/dev/null || true)
    per_cpu=-
    if [[ -n $cpu && -n $execs ]]; then
        read -r user system <<<"$cpu"
        total=$(awk -v u="$(seconds_of "$user")" -v s="$(seconds_of "$system")" 'BEGIN { print u + s }')
        per_cpu=$(awk -v e="$execs" -v t="$total" 'BEGIN { if (t > 0) printf "%d", e / t; else print "-" }')
    fi
    rc=$(cat "$dir/rc" 2>/dev/null || echo '?')
    findings=$(find "$dir/findings" -type f | sort)
    finding=none
    if [[ -n $findings ]]; then
        finding=$(basename -a $findings | sed 's/-.*//' | sort -u | paste -sd,)
    elif [[ $rc != 0 ]]; then
        finding="exit $rc"
    fi
    printf '%-24s %10s %8s %10s %9s %7s %8s  %-8s %s\n' "$name" "${execs:--}" "${rate:--}" \
        "$per_cpu" "${counters:--}" "${cov:--}" "${ft:--}" "$finding" "${modules:--}"
    if [[ $finding != none ]]; then
        failed=1
        for f in $findings; do
            echo "    input: $f ($(stat -c %s "$f") bytes): $(head -c 48 "$f" | od -An -tx1 | tr -s ' \n' ' ')"
        done
        grep -m1 -E 'ERROR: |runtime error|SUMMARY: |==[0-9]+==' "$log" | sed 's/^/    /' || true
        echo "    log: $log"
    fi
done
exit $failed
