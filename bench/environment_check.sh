#!/usr/bin/env bash
# Shows that the start-up figures do not depend on the caller's environment: runs
# bench/startup.sh as called, then again with 100 more variables in the environment, and fails
# unless each program's instruction count in the second run is within 1% of the first.
#
#   bench/environment_check.sh  (from anywhere in the repository)
set -euo pipefail
cd "$(dirname "$0")/.."

bench/startup.sh
cp build/bench/startup.tsv build/bench/startup-as-called.tsv

padding=()
for i in $(seq 100); do
    padding+=("GRADE_REPORT_PADDING_$i=$(printf 'x%.0s' $(seq 40))")
done
echo
echo "again, with ${#padding[@]} more variables in the caller's environment:"
env "${padding[@]}" bench/startup.sh

awk -F'\t' '
    FNR == 1 { file++ }
    $1 == "instructions" { program[file] = $2; floor[file] = $3 }
    END {
        status = 0
        for (which = 1; which <= 2; which++) {
            first = which == 1 ? program[1] : floor[1]
            second = which == 1 ? program[2] : floor[2]
            name = which == 1 ? "grade_report" : "floor"
            change = (second - first) / first * 100
            printf "%s: %d instructions, then %d (%+.3f%%)\n", name, first, second, change
            if (change > 1 || change < -1) status = 1
        }
        if (status) print "environment_check.sh: the caller'\''s environment moved a figure by over 1%" > "/dev/stderr"
        exit status
    }' build/bench/startup-as-called.tsv build/bench/startup.tsv
