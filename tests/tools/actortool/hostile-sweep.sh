#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# hostile-sweep.sh ACTORTOOL DIR SECONDS: runs `actortool info` and `actortool export` on every
# library in DIR, each under `ulimit -v 2000000` and a time limit of SECONDS. Every run must end
# by itself with exit status 0 or 1; prints one line per run that does not, the slowest runs,
# and a summary, and exits 1 if any run failed.
set -u
tool=$1 dir=$2 limit=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0 runs=0
times=()
for library in "$dir"/*.aal; do
    name=$(basename "$library")
    for command in info export; do
        args=("$library")
        [ "$command" = export ] && args+=("$out/$name")
        start=$(date +%s%N)
        ( ulimit -v 2000000; exec timeout -s KILL "$limit" "$tool" "$command" "${args[@]}" ) \
            >/dev/null 2>"$out/err"
        status=$?
        ms=$(( ($(date +%s%N) - start) / 1000000 ))
        times+=("$ms $command $name")
        runs=$((runs + 1))
        rm -rf "${out:?}/$name"
        if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
            echo "FAILED: actortool $command $name: exit $status after $ms ms: $(head -c 300 "$out/err")"
            failed=$((failed + 1))
        fi
    done
done
printf '%s\n' "${times[@]}" | sort -rn | head -5 | sed 's/^\([0-9]*\) /slowest: \1 ms: /'
echo "hostile sweep: $runs runs on $(ls "$dir"/*.aal | wc -l) libraries, $failed failed"
[ "$failed" -eq 0 ]
