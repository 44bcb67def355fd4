#!/usr/bin/env bash
# Fuzzes one reader of outside files for as long as asked:
#   tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is a folder name of tests/fuzz/corpus (pcx, showfile, registry, ...). Builds the target
# with the fuzz preset (clang, libFuzzer, AddressSanitizer and UBSan) first. The committed seeds
# of tests/fuzz/corpus/TARGET are read and never written; what the engine learns goes to
# build-fuzz/corpus/TARGET, and every input that crashes, leaks, hangs or fails a round trip is
# saved in tests/fuzz/findings/TARGET. A finding, once its cause is mended, joins the seeds, so
# that the ordinary build's corpus test keeps it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
    echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
    echo "targets: $(ls tests/fuzz/corpus | tr '\n' ' ')" >&2
    exit 2
fi
target=$1
seconds=$2
shift 2
seeds=tests/fuzz/corpus/$target
if [ ! -d "$seeds" ]; then
    echo "no fuzz target $target (no folder $seeds)" >&2
    exit 2
fi
case $seconds in
    '' | *[!0-9]*) echo "SECONDS must be a whole number" >&2; exit 2 ;;
esac

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/pictavo-ccache}
if [ ! -f build-fuzz/CMakeCache.txt ]; then
    cmake --preset fuzz >/dev/null
fi
cmake --build build-fuzz --target "fuzz_$target" -j "${FUZZ_BUILD_JOBS:-4}"

work=build-fuzz/corpus/$target
findings=tests/fuzz/findings/$target
mkdir -p "$work" "$findings"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
exec "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=25 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$@" "$work" "$seeds"
