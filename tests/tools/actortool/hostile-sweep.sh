#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# hostile-sweep.sh ACTORTOOL DIR SECONDS: runs `actortool info` and `actortool export` on every
# library in DIR, each under `ulimit -v 2000000` and a time limit of SECONDS, as many at a time
# as there are processors. Every run must end by itself with exit status 0 or 1; prints one line
# per run that does not, the slowest runs, and a summary, and exits 1 if any run failed.
set -u
tool=$1 dir=$2 limit=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One run: prints "ms status command name", and the start of its error output on failure.
sweep_one() {
    local tool=$1 limit=$2 out=$3 command=$4 library=$5
    local name args start status ms work
    name=$(basename "$library")
    work=$(mktemp -d -p "$out")
    args=("$library")
    [ "$command" = export ] && args+=("$work/$name")
    start=$(date +%s%N)
    ( ulimit -v 2000000; exec timeout -s KILL "$limit" "$tool" "$command" "${args[@]}" ) \
        >/dev/null 2>"$work/err"
    status=$?
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    echo "$ms $status $command $name $(head -c 300 "$work/err" | tr '\n' ' ')"
    rm -rf "$work"
}
export -f sweep_one

for library in "$dir"/*.aal; do
    printf '%s\0%s\0' info "$library" export "$library"
done | xargs -0 -n 2 -P "$(nproc)" bash -c 'sweep_one "$@"' _ "$tool" "$limit" "$out" \
    > "$out/results"

runs=$(wc -l < "$out/results")
failed=0
while read -r ms status command name err; do
    if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
        echo "FAILED: actortool $command $name: exit $status after $ms ms: $err"
        failed=$((failed + 1))
    fi
done < "$out/results"
sort -rn "$out/results" | head -5 | awk '{print "slowest: " $1 " ms: " $3 " " $4}'
libraries=$(ls "$dir"/*.aal | wc -l)
echo "hostile sweep: $runs runs on $libraries libraries, $failed failed"
[ "$failed" -eq 0 ] && [ "$runs" -eq $((2 * libraries)) ]
