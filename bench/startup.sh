#!/usr/bin/env bash
# Start-up cost of the default release grade_report against a floor, a C program that writes the
# same bytes with two write calls, compiled and linked as the program is (bench/CMakeLists.txt),
# both in the same empty environment: instructions, minor page faults and wall time. Prints a
# table, writes it to build/bench/startup.tsv, and exits 1 when a figure is over its limit below,
# 3 (naming the Debian package) when a tool is missing.
# bench/README.md says how each figure is taken, and why, and where the limits come from.
#
#   bench/startup.sh            (from anywhere in the repository)
set -euo pipefail
cd "$(dirname "$0")/.."

readonly MAX_INSTRUCTION_RATIO=3.5
readonly MAX_FAULT_RATIO=1.45
readonly FAULT_RUNS=31
readonly WALL_BLOCKS=20 WALL_RUNS_PER_BLOCK=100

missing=0
need() { # <command> <Debian package>
    if ! command -v "$1" >/dev/null; then
        echo "startup.sh: needs $1, which is not installed (Debian package $2)" >&2
        missing=1
    fi
}
need cmake cmake
need ninja ninja-build
need g++ g++
need gcc gcc
need valgrind valgrind
need /usr/bin/time time
[ "$missing" -eq 0 ] || exit 3

work=build/bench
mkdir -p "$work"
# A tree of its own, configured afresh with the exact compilers named: the default grade and
# title, whatever build/release or the caller's CXX holds.
env -u CXXFLAGS -u LDFLAGS cmake --preset release -B "$work/release" --fresh \
    -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build "$work/release" >/dev/null
# The floor with the program's options, from the same checks: linked another way (gcc 14's plain
# -static registers every unwind table at start-up), it would measure the linking, not the program.
env -u CFLAGS -u CXXFLAGS -u LDFLAGS cmake -S bench -B "$work/floor-release" -G Ninja --fresh \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build "$work/floor-release" >/dev/null
program=$work/release/grade_report
floor=$work/floor-release/floor
# Whatever was written before (builds, this one too) goes to disk now, not while the clock runs.
sync

# Both must write the same bytes, or the comparison means nothing.
if ! cmp -s <(env -i "$program") <(env -i "$floor"); then
    echo "startup.sh: $program and $floor do not write the same output" >&2
    exit 2
fi

instructions() {
    env -i valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
        sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

program_instructions=$(instructions "$program")
floor_instructions=$(instructions "$floor")
if [ -z "$program_instructions" ] || [ -z "$floor_instructions" ]; then
    echo "startup.sh: callgrind counted no instructions" >&2
    exit 2
fi

# Address randomisation moves the programs against the kernel's fault-around windows, so the
# count varies by a few from run to run: the median of many, taken in turns.
: >"$work/faults"
for _ in $(seq "$FAULT_RUNS"); do
    for which in program floor; do
        echo "$which $(env -i /usr/bin/time -f %R "${!which}" 2>&1 >/dev/null | tail -n 1)"
    done
done >"$work/faults"
program_faults=$(awk '$1 == "program" { print $2 }' "$work/faults" | median)
floor_faults=$(awk '$1 == "floor" { print $2 }' "$work/faults" | median)

{
    printf 'figure\tgrade_report\tfloor\tratio\n'
    printf 'instructions\t%s\t%s\t%s\n' "$program_instructions" "$floor_instructions" \
        "$(ratio "$program_instructions" "$floor_instructions")"
    printf 'minor_faults\t%s\t%s\t%s\n' "$program_faults" "$floor_faults" \
        "$(ratio "$program_faults" "$floor_faults")"
    if command -v hyperfine >/dev/null; then
        # One run, the two programs in alternating blocks; the median of each one's block medians.
        blocks=$(for _ in $(seq "$WALL_BLOCKS"); do printf '%s,%s,' "$program" "$floor"; done)
        env -i "$(command -v hyperfine)" -N --warmup 20 --runs "$WALL_RUNS_PER_BLOCK" \
            --output=null --export-csv "$work/wall.csv" -L program "${blocks%,}" '{program}' \
            >/dev/null 2>&1
        # Columns: command,mean,stddev,median,...; in seconds, one row a block.
        program_ms=$(awk -F, -v p="$program" 'NR > 1 && $1 == p { print $4 * 1000 }' "$work/wall.csv" | median)
        floor_ms=$(awk -F, -v p="$floor" 'NR > 1 && $1 == p { print $4 * 1000 }' "$work/wall.csv" | median)
        printf 'median_wall_ms\t%.3f\t%.3f\t%s\n' "$program_ms" "$floor_ms" \
            "$(ratio "$program_ms" "$floor_ms")"
    fi
} >"$work/startup.tsv"

awk -F'\t' '{ printf "%-18s %14s %14s %8s\n", $1, $2, $3, $4 }' "$work/startup.tsv"
command -v hyperfine >/dev/null ||
    echo "median wall time: not taken, hyperfine is not installed (Debian package hyperfine)"
echo "(in an empty environment; the table is in $work/startup.tsv)"

status=0
over() { # <figure> <limit> <what>
    local value
    value=$(awk -F'\t' -v f="$1" '$1 == f { print $4 }' "$work/startup.tsv")
    if awk -v r="$value" -v m="$2" 'BEGIN { exit !(r > m) }'; then
        echo "startup.sh: $3 $value times the floor's, over $2" >&2
        status=1
    fi
}
over instructions "$MAX_INSTRUCTION_RATIO" "instructions are"
over minor_faults "$MAX_FAULT_RATIO" "minor page faults are"
exit $status
