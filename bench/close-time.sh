#!/usr/bin/env bash
# How long a program of the suite takes to close: started idle on a private virtual display
# with a window manager, its window closed by Alt+F4, timed from the key to the end of the
# process (which includes the writing of its settings). Each run starts from a fresh copy of
# the program folder and a fresh system root, so that every close writes the same keys.
# Usage: bench/close-time.sh [build folder] [program] [runs]
#        (defaults: build Pagemint 10)
set -eu

build=$(cd "${1:-build}" && pwd)
program=${2:-Pagemint}
runs=${3:-10}
if [ ! -x "$build/bin/$program" ]; then
    echo "$build/bin holds no $program: build it first with" >&2
    echo "    cmake --build build --target $program" >&2
    exit 2
fi
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (xvfb, openbox, xdotool)" >&2; exit 2; }
done

work=$(mktemp -d)
cleanup() {
    [ -n "${wmpid:-}" ] && kill "$wmpid" 2>/dev/null || true
    [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 150 199); do [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
export DISPLAY=$disp
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & wmpid=$!
sleep 0.5

times=()
for run in $(seq "$runs"); do
    rm -rf "$work/root" "$work/c"
    mkdir -p "$work/root" "$work/c"
    cp -a "$build/bin" "$work/c/Pictavo"
    PICTAVO_SYSTEM_ROOT="$work/root" PICTAVO_DRIVES="C=$work/c:fixed;D=/:fixed" \
        "$work/c/Pictavo/$program" >/dev/null 2>&1 & pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "run $run: no window of $program appeared" >&2
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        continue
    fi
    # Idle: the start-up's own work is over before the close is timed, and its passing windows
    # (a splash) are gone.
    sleep 2
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -1) || true
    if [ -z "$window" ]; then
        echo "run $run: the window of $program went away" >&2
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        continue
    fi
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    # Timed from the moment the key is sent (xdotool's own start, a good part of a second on a
    # busy machine, is not the program's).
    xdotool key --window "$window" alt+F4 || true
    start=$(date +%s%N)
    while kill -0 "$pid" 2>/dev/null; do
        sleep 0.005
        if [ $(( ($(date +%s%N) - start) / 1000000 )) -gt 20000 ]; then
            echo "run $run: $program still there 20 s after Alt+F4" >&2
            kill "$pid"
            break
        fi
    done
    wait "$pid" 2>/dev/null || true
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    times+=("$ms")
    echo "run $run: ${ms} ms"
done
[ ${#times[@]} -gt 0 ] || exit 1
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "$program close, Alt+F4 to exit: median ${sorted[${#sorted[@]} / 2]} ms," \
    "least ${sorted[0]} ms, most ${sorted[${#sorted[@]} - 1]} ms (${#sorted[@]} runs)"
