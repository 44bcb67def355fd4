#!/bin/sh
# A web album of 500 photos of 12 megapixels, written whole by the page writer, against
# libjpeg-turbo's djpeg -scale 1/8 and cjpeg making the same thumbnails one after another.
# djpeg is installed here only: it is the peer of this measurement, nothing of the programs
# uses it. The photos are made once (a few minutes) into ~/.cache/pictavo-bench/album-500.
set -e
cd "$(dirname "$0")/.."
if ! command -v djpeg >/dev/null 2>&1; then
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y libjpeg-turbo-progs
    else
        sudo apt-get install -y libjpeg-turbo-progs
    fi
fi
[ -d build ] || cmake --preset default >/dev/null
cmake --build build -j2 --target bench_webalbum
exec build/bench/bench_webalbum --benchmark_repetitions=3 "$@"
