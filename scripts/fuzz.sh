#!/bin/bash
# Builds the fuzz preset (clang, libFuzzer, ASan+UBSan), checks that each target's committed
# seeds reach the functions the target exists for (the coverage gate), then runs every fuzz
# target for SECONDS (default 60) from its seeds and dictionary and prints per target:
# executions, executions per second (of run time and of CPU time), coverage and any finding
# with its input.
#
#   scripts/fuzz.sh [SECONDS]
#
# FUZZ_JOBS=N       targets run at once, one process (one core) each; default: the machine's cores
# FUZZ_TARGETS="…"  run only these targets (names as in build/fuzz/bin, e.g. fuzz_s7tcp)
# FUZZ_NO_BUILD=1   use the build as it is
# FUZZ_GATE_ONLY=1  the coverage gate alone, no fuzzing
# FUZZ_BUILD_DIR=…  the fuzz build to use (default build/fuzz; with FUZZ_NO_BUILD)
#
# The coverage gate: a target's list of functions is the file <target>.functions beside the
# CMakeLists.txt that adds it (fourth column of build/fuzz/fuzz_targets.txt), one function per
# line, "#" starting a comment. Each line names a function that must appear in a line
# "COVERED_FUNC: hits: N edges: a/b <function> <file:line>" of the target replaying its seeds
# alone (-runs=0 -print_coverage=1, log in fuzz-runs/<target>/gate.log), as a whole name: it
# starts the function's text or follows a space (the return type) or "::" (a qualifier), outside
# the parameter list, and ends where the name does (at "(", "<" or the end) unless it goes on
# into the parameters. So "CheckGetData(" is S7Tcp::CheckGetData(QByteArray*, int) but
# "Tcp::CheckGetData(" is not, and "Multicpy" is not addrtext::loadMulticpy(). Per target the
# gate prints the listed functions reached, of those listed, and names the others; a target
# without a list is reported as such and does not fail the gate.
#
# Coverage is given twice: "counters" is the number of coverage counters compiled into the
# target and the libraries it loads (what libFuzzer reports at start; "modules" splits it by
# executable and library), "cov" the number of them the run reached. Each run keeps its log, the inputs it found and its findings in
# build/fuzz/fuzz-runs/<target>/ (the committed seeds are only read). A finding is a crash, a
# sanitizer report, a leak, a timeout or running out of memory; libFuzzer writes the input that
# caused it into the run's findings/ folder, and this script prints that input's path and its
# first bytes.
#
# Exit status: 0 when every listed function was reached and no target had a finding; otherwise
# the sum of 1 (a target had a finding, in the gate's replay or the run) and 4 (a listed
# function was not reached by its target's seeds); 2 for a wrong call or a missing build.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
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

# The targets to run: name, seeds, dictionary and function list by index.
names=() seed_dirs=() dicts=() lists=()
while IFS= read -r line; do
    [[ -z $line || $line == \#* ]] && continue
    # Tabs are whitespace to read, which would merge empty columns: split at another byte.
    IFS=$'\x1f' read -r name seeds dict functions <<<"${line//$'\t'/$'\x1f'}"
    if [[ -n ${FUZZ_TARGETS:-} && " $FUZZ_TARGETS " != *" $name "* ]]; then
        continue
    fi
    names+=("$name") seed_dirs+=("$seeds") dicts+=("$dict") lists+=("$functions")
done <"$manifest"

# in_parallel FUNCTION: FUNCTION i for every target, at most $jobs at once.
in_parallel() {
    local running=0 i
    for i in "${!names[@]}"; do
        "$1" "$i" &
        running=$((running + 1))
        if (( running >= jobs )); then
            wait -n || true
            running=$((running - 1))
        fi
    done
    wait || true
}

# gate_one I: target I replays its seeds alone and prints the functions it covered
# (runs/NAME/gate.log, its exit status in gate.rc).
gate_one() {
    local name=${names[$1]} seeds=${seed_dirs[$1]}
    local dir=$runs/$name
    rm -rf "$dir"
    mkdir -p "$dir/gate-corpus"
    local dirs=("$dir/gate-corpus")
    [[ -n $seeds && -d $seeds ]] && dirs+=("$seeds")
    (
        cd "$dir"
        rc=0
        "$build/bin/$name" -runs=0 -print_coverage=1 -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$dir/gate-" "${dirs[@]}" >gate.log 2>&1 || rc=$?
        echo "$rc" >gate.rc
    )
}

# The gate's matching (awk over a function list, the replay's log in logfile): prints
# "reached/listed", then the unreached names ("; " between them: names hold commas).
# "(anonymous namespace)" is one word to it, on either side, so its parentheses are no
# parameter list.
names_awk='
    function plain(s) { gsub(/\(anonymous namespace\)/, "{anonymous}", s); return s }
    # whole(sig, name): name occurs in sig as a whole function name (see the top of the script).
    function whole(sig, name,   from, at, p, before, after, open, shut) {
        for (from = 1; (at = index(substr(sig, from), name)) > 0; from = p + 1) {
            p = from + at - 1
            before = substr(sig, 1, p - 1)
            if (before != "" && before !~ / $/ && before !~ /::$/) continue
            open = gsub(/\(/, "(", before); shut = gsub(/\)/, ")", before)
            if (open != shut) continue
            after = substr(sig, p + length(name), 1)
            if (index(name, "(") || after == "" || after == "(" || after == "<") return 1
        }
        return 0
    }
    BEGIN {
        while ((getline line < logfile) > 0) {
            if (line !~ /^COVERED_FUNC: /) continue
            sub(/^COVERED_FUNC: hits: [0-9]+ edges: [0-9]+\/[0-9]+ /, "", line)
            sub(/ [^ ]*$/, "", line)   # the file and line
            covered[++n] = plain(line)
        }
    }
    { sub(/#.*/, ""); gsub(/^[ \t]+|[ \t]+$/, "") }
    $0 == "" { next }
    { listed++; found = 0; name = plain($0)
      for (i = 1; i <= n && !found; i++) found = whole(covered[i], name)
      if (found) reached++; else unreached = unreached (unreached == "" ? "" : "; ") $0 }
    END { print reached + 0 "/" listed + 0; print unreached }'

# gate_report I: the gate's line for target I (and its replay's failure); returns 1 when a
# listed function was not reached.
gate_report() {
    local name=${names[$1]} list=${lists[$1]}
    local dir=$runs/$name
    local rc result=0
    rc=$(cat "$dir/gate.rc" 2>/dev/null || echo '?')
    if [[ -z $list ]]; then
        printf '%-24s no function list\n' "$name"
    elif [[ ! -f $list ]]; then
        printf '%-24s function list %s missing\n' "$name" "$list"
        result=1
    else
        # The listed functions (comments and blanks dropped) against the COVERED_FUNC lines:
        # "reached/listed", then the unreached ones ("; " between them: names hold commas).
        local counts missing
        { read -r counts; read -r missing; } < <(awk -v logfile="$dir/gate.log" "$names_awk" "$list")
        printf '%-24s %s reached' "$name" "$counts"
        if [[ -n $missing ]]; then
            printf '; not reached: %s' "$missing"
            result=1
        fi
        echo
    fi
    [[ $rc == 0 ]] || printf '%-24s   replay failed (exit %s): %s\n' '' "$rc" "$dir/gate.log"
    return $result
}

echo "coverage gate: each target's seeds replayed (-runs=0 -print_coverage=1), listed functions reached"
in_parallel gate_one
gate_failed=0
replay_failed=0
for i in "${!names[@]}"; do
    gate_report "$i" || gate_failed=1
    rc=$(cat "$runs/${names[$i]}/gate.rc" 2>/dev/null || echo '?')
    [[ $rc != 0 ]] && replay_failed=1
done
echo
if [[ -n ${FUZZ_GATE_ONLY:-} ]]; then
    exit $(( replay_failed + 4 * gate_failed ))
fi

# run_one I: target I's run in runs/NAME (log, rc, cpu, corpus/, findings/).
run_one() {
    local name=${names[$1]} seeds=${seed_dirs[$1]} dict=${dicts[$1]}
    local dir=$runs/$name
    rm -rf "$dir/corpus" "$dir/findings"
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
in_parallel run_one
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo

failed=$replay_failed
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
if (( gate_failed )); then
    echo
    echo "coverage gate failed: listed functions not reached by the seeds (see above)"
fi
exit $(( failed + 4 * gate_failed ))
