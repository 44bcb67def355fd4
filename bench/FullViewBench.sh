#!/usr/bin/env bash
# Command line to picture on screen for a 12-megapixel photo: Pictavo's full-screen view
# against feh -F, on a private virtual display of 1920 x 1080. Installs feh (the peer) and the
# virtual display when missing. Pictavo runs from a copy of the program folder, so that the
# settings it writes stay out of the build. Usage: bench/FullViewBench.sh [build folder]
set -eu
build=$(cd "${1:-build}" && pwd)
need=()
command -v feh >/dev/null || need+=(feh)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v convert >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
    s=(); [ "$(id -u)" -ne 0 ] && s=(sudo)
    "${s[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${s[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

work=$(mktemp -d)
cleanup() {
    [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A 4000 x 3000 photo: a gradient with grain, so that it compresses like a photograph.
convert -size 4000x3000 gradient:'#e08020-#2040c0' -attenuate 0.4 +noise Gaussian \
    -quality 90 "$work/photo.jpg"
colour=$(convert "$work/photo.jpg" -crop 1x1+2000+1500 -format '#%[hex:p{0,0}]' info: | cut -c1-7)

for n in $(seq 150 199); do [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
Xvfb "$disp" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
sleep 0.5

mkdir -p "$work/root" "$work/c"
cp -a "$build/bin" "$work/bin"
export DISPLAY=$disp
export PICTAVO_SYSTEM_ROOT="$work/root"
export PICTAVO_DRIVES="C=$work/c:fixed;D=/:fixed"
cp "$work/photo.jpg" "$work/c/photo.jpg"
# The first start asks where the program lives; answered once, before anything is measured.
"$work/bin/Pictavo" FULLSCREEN 'C:\photo.jpg' >/dev/null 2>&1 & first=$!
sleep 3; xdotool key Return; sleep 2; kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true

FULLVIEW_PHOTO="$work/photo.jpg" FULLVIEW_PICTAVO="$work/bin/Pictavo" \
FULLVIEW_WINDOWS='C:\photo.jpg' FULLVIEW_COLOUR="$colour" \
    "$build/bench/bench_fullview"
