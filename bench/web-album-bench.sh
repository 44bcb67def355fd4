#!/bin/sh
# A web album of 500 photos of 12 megapixels, written whole by the page writer, against
# libjpeg-turbo's djpeg -scale 1/8 and cjpeg making the same thumbnails one after another.
# djpeg is installed here only: it is the peer of this measurement, nothing of the programs
# uses it. The photos are made once (a few minutes) into ~/.cache/pictavo-bench/album-500.
#
# The build is measured as it is: this script builds nothing, so that what it times is what was
# built. Build it first (a release build with debug information, as ./test.sh makes it):
#     cmake --preset default && cmake --build build --target bench_webalbum
# Usage: bench/web-album-bench.sh [benchmark flags...]   (BUILD=folder for another build)
set -e
cd "$(dirname "$0")/.."
bench=${BUILD:-build}/bench/bench_webalbum
if [ ! -x "$bench" ]; then
    echo "$bench is missing: build it first with" >&2
    echo "    cmake --preset default && cmake --build build --target bench_webalbum" >&2
    exit 2
fi
if ! command -v djpeg >/dev/null 2>&1; then
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y libjpeg-turbo-progs
    else
        sudo apt-get install -y libjpeg-turbo-progs
    fi
fi
exec "$bench" --benchmark_repetitions=3 "$@"
