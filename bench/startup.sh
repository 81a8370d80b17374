#!/usr/bin/env bash
# Start-up cost of the default release grade_report against a floor program that writes the
# same bytes with two write calls: instructions (callgrind), peak memory (/usr/bin/time) and,
# where hyperfine is installed, median wall time. Exits 1 when a target is missed:
# at most MAX_INSTRUCTION_RATIO times the floor's instructions and MAX_MEMORY_RATIO its memory.
#
#   bench/startup.sh            (from the top of the repository)
set -euo pipefail
cd "$(dirname "$0")/.."

max_instruction_ratio=${MAX_INSTRUCTION_RATIO:-4}
max_memory_ratio=${MAX_MEMORY_RATIO:-3}
work=build/bench
mkdir -p "$work"

# A tree of its own, configured afresh: the default grade and title, whatever build/release holds.
cmake --preset release -B "$work/release" --fresh >/dev/null
cmake --build "$work/release" >/dev/null
program=$work/release/grade_report
floor=$work/floor
${CC:-cc} -O2 -static -o "$floor" bench/floor.c

# Both must write the same bytes, or the comparison means nothing.
if ! cmp -s <("$program") <("$floor"); then
    echo "startup.sh: $program and $floor do not write the same output" >&2
    exit 2
fi

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
        sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}
peak_kib() {
    /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n 1
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

program_instructions=$(instructions "$program")
floor_instructions=$(instructions "$floor")
program_kib=$(peak_kib "$program")
floor_kib=$(peak_kib "$floor")
instruction_ratio=$(ratio "$program_instructions" "$floor_instructions")
memory_ratio=$(ratio "$program_kib" "$floor_kib")

printf '%-22s %14s %14s %8s\n' "" grade_report floor ratio
printf '%-22s %14s %14s %8s\n' "instructions" "$program_instructions" "$floor_instructions" \
    "$instruction_ratio"
printf '%-22s %14s %14s %8s\n' "peak memory (KiB)" "$program_kib" "$floor_kib" "$memory_ratio"

if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 20 --runs "${RUNS:-300}" --output=null \
        --export-csv "$work/wall.csv" "$program" "$floor" >/dev/null 2>&1
    # Columns: command,mean,stddev,median,...; in seconds, one row a command, in order.
    read -r program_ms floor_ms < <(awk -F, 'NR > 1 { printf "%.3f ", $4 * 1000 } END { print "" }' "$work/wall.csv")
    printf '%-22s %14s %14s %8s\n' "median wall time (ms)" "$program_ms" "$floor_ms" \
        "$(ratio "$program_ms" "$floor_ms")"
else
    echo "median wall time: hyperfine is not installed"
fi

status=0
if awk -v r="$instruction_ratio" -v m="$max_instruction_ratio" 'BEGIN { exit !(r > m) }'; then
    echo "startup.sh: instructions are $instruction_ratio times the floor's, over $max_instruction_ratio" >&2
    status=1
fi
if awk -v r="$memory_ratio" -v m="$max_memory_ratio" 'BEGIN { exit !(r > m) }'; then
    echo "startup.sh: peak memory is $memory_ratio times the floor's, over $max_memory_ratio" >&2
    status=1
fi
exit $status
