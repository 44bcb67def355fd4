#!/bin/sh
# One page of the thumbnail browser (25 photos of 12 megapixels, cold) against libjpeg-turbo's
# djpeg -scale 1/8 on the same files one after another. djpeg is installed here only: it is the
# peer of this measurement, nothing of the programs uses it.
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
cmake --build build -j2 --target bench_thumbnailpage
exec build/bench/bench_thumbnailpage --benchmark_repetitions=3 "$@"
