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

# An honest drawing of 20,000 shapes and 12 curves, converted by LibreOffice to EMF and WMF (it
# wraps every shape in a saved state under one clip): drawn whole by the player, beside
# LibreOffice's own drawing of the same file (its conversion to PNG), and the ratio of the two.
echo "LibreOffice's 20,000 shapes:"
if ! command -v soffice >/dev/null; then
    echo "  skipped: soffice is not installed"
    exit 0
fi
"$bench" svg "$work/shapes.svg"
for format in emf wmf; do
    soffice --headless --convert-to "$format" --outdir "$work" "$work/shapes.svg" >/dev/null 2>&1
    file=$work/shapes.$format
    [ -f "$file" ] || { echo "  $format: LibreOffice made no file"; continue; }
    start=$(date +%s.%N)
    taskset -c "$cores" soffice --headless --convert-to png --outdir "$work/own" "$file" \
        >/dev/null 2>&1
    own=$(echo "$(date +%s.%N) - $start" | bc)
    line=$(/usr/bin/time -v -o "$work/time" taskset -c "$cores" "$bench" render "$file" 2>/dev/null)
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    ours=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): 0://p' "$work/time")
    echo "$line  process: ${ours}s, $((rss / 1024)) MB;" \
        "LibreOffice's own: ${own}s; ratio $(echo "scale=2; $own / $ours" | bc)"
done
