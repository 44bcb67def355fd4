#!/usr/bin/env bash
# Each metafile of bench_metafile_hostile drawn on its own process on two cores, as the viewer
# draws it (whole) and as the thumbnail browser does (within 160x120): its time, its thread's
# processor time and the process's peak memory. Each must open or be refused within 5 s and
# 300 MB. Usage: bench/hostile-metafiles.sh [build folder] [cores, default 0,1]
set -eu
build=$(cd "${1:-build}" && pwd)
cores=${2:-0,1}
bench=$build/bench/bench_metafile_hostile
[ -x "$bench" ] || { echo "build bench_metafile_hostile first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" write "$work/files" >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), on cores $cores"
for bound in "" "160 120"; do
    echo "${bound:-whole}:"
    for f in "$work"/files/*; do
        # shellcheck disable=SC2086
        line=$(/usr/bin/time -v -o "$work/time" taskset -c "$cores" "$bench" render "$f" $bound 2>/dev/null)
        rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
        wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
        echo "$line  process: $wall, $((rss / 1024)) MB"
    done
done
