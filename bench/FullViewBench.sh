#!/usr/bin/env bash
# Command line to picture on screen for a 12-megapixel photo: Pictavo's full-screen view
# against feh -F, or its main window against feh in a window (and the same photo in a folder of
# 100,000 files against a folder of ten, each a sub-folder, as a collection of photos is), on
# a private virtual display of 1920 x 1080, which the photo's window fills. Installs feh (the peer) and the
# virtual display when missing. Pictavo runs from a copy of the program folder, so that the
# settings it writes stay out of the build.
#
# Every process of the measurement (the virtual display, the timing program, Pictavo and feh)
# runs on the same cores, so that both sides meet the same competition: by default two, the
# last two this shell may use, as on a two-core CI machine; --cores names others ("2,3", "0-3")
# and --cores all pins nothing.
# Usage: bench/FullViewBench.sh [--cores LIST|all] [build folder] [fullscreen|window]
#                               [benchmark flags...]
set -eu

# The last two CPUs of a list such as "0-5,7".
last_two_cpus() {
    local cpus=() part
    for part in ${1//,/ }; do
        if [[ $part == *-* ]]; then
            cpus+=($(seq "${part%-*}" "${part#*-}"))
        else
            cpus+=("$part")
        fi
    done
    local n=${#cpus[@]}
    if [ "$n" -ge 2 ]; then echo "${cpus[n - 2]},${cpus[n - 1]}"; else echo "${cpus[0]}"; fi
}

cores=
case "${1:-}" in
--cores) cores=${2:?--cores needs a list of CPUs, or all}; shift 2 ;;
--cores=*) cores=${1#--cores=}; shift ;;
esac
[ -n "$cores" ] || cores=$(last_two_cpus "$(taskset -pc $$ | sed 's/.*: *//')")
pin=(taskset -c "$cores")
[ "$cores" = all ] && pin=()

build=$(cd "${1:-build}" && pwd)
mode=${2:-fullscreen}
if [ ! -x "$build/bin/Pictavo" ] || [ ! -x "$build/bench/bench_fullview" ]; then
    echo "$build holds no Pictavo or bench_fullview: build them first with" >&2
    echo "    cmake --preset default && cmake --build build --target Pictavo bench_fullview" >&2
    exit 2
fi
need=()
command -v feh >/dev/null || need+=(feh)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v convert >/dev/null || need+=(imagemagick)
command -v xdotool >/dev/null || need+=(xdotool)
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

# A 4000 x 3000 photo with grain, so that it compresses like a photograph: full screen a
# gradient; in a window, which Pictavo shows from the photo's top left and feh from its
# centre, one colour throughout, so that either shows it at the screen's centre.
if [ "$mode" = window ]; then
    convert -size 4000x3000 xc:'#c06030' -attenuate 0.4 +noise Gaussian -quality 90 "$work/photo.jpg"
    colour=$(convert "$work/photo.jpg" -crop 64x64+1968+1468 -scale 1x1 -format '#%[hex:p{0,0}]' \
        info: | cut -c1-7)
else
    convert -size 4000x3000 gradient:'#e08020-#2040c0' -attenuate 0.4 +noise Gaussian \
        -quality 90 "$work/photo.jpg"
    colour=$(convert "$work/photo.jpg" -crop 1x1+2000+1500 -format '#%[hex:p{0,0}]' info: | cut -c1-7)
fi

for n in $(seq 150 199); do [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
echo "Every process on CPUs ${cores}."
"${pin[@]}" Xvfb "$disp" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
sleep 0.5

mkdir -p "$work/root" "$work/c" "$work/e"
cp -a "$build/bin" "$work/bin"
export DISPLAY=$disp
export PICTAVO_SYSTEM_ROOT="$work/root"
export PICTAVO_DRIVES="C=$work/c:fixed;E=$work/e:fixed;D=/:fixed"
cp "$work/photo.jpg" "$work/c/photo.jpg"
# The first start asks where the program lives; answered once, before anything is measured.
first_line=(FULLSCREEN 'C:\photo.jpg')
[ "$mode" = window ] && first_line=('C:\photo.jpg')
"$work/bin/Pictavo" "${first_line[@]}" >/dev/null 2>&1 & first=$!
sleep 3; xdotool key Return; sleep 2; kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true

small=
crowded=
if [ "$mode" = window ]; then
    # The start dialogs (the tip of the day, the About box) stay off, as for a user who turned
    # them off. The settings files' lines end in CR LF.
    sed -i 's/^\(\[HKEY_CURRENT_USER\\Software\\Pictavo\\Settings\]\)\r\?$/&\n"Show Tips at Startup"="0"\r/' \
        "$work/root/registry/HKEY_CURRENT_USER.reg"
    grep -q '"Show Tips at Startup"="0"' "$work/root/registry/HKEY_CURRENT_USER.reg"
    printf 'StartupDialog=0\r\n' >>"$work/bin/PICTAVO.INI"
    # The same photo among nine other pictures, and among 100,000 tiny ones, each in a
    # sub-folder that has not changed for a while, as a collection of photos has not.
    mkdir -p "$work/c/Photos" "$work/e/Photos"
    (cd "$work/c/Photos" && seq -f 'img%06g.jpg' 1 9 | xargs touch)
    (cd "$work/e/Photos" && seq -f 'img%06g.jpg' 1 100000 | xargs touch)
    cp "$work/photo.jpg" "$work/c/Photos/photo.jpg"
    cp "$work/photo.jpg" "$work/e/Photos/photo.jpg"
    touch -d '1 hour ago' "$work/c/Photos" "$work/e/Photos"
    small='C:\Photos\photo.jpg'
    crowded='E:\Photos\photo.jpg'
fi

FULLVIEW_MODE="$mode" FULLVIEW_PHOTO="$work/photo.jpg" FULLVIEW_PICTAVO="$work/bin/Pictavo" \
FULLVIEW_WINDOWS='C:\photo.jpg' FULLVIEW_SMALL="$small" FULLVIEW_CROWDED="$crowded" \
FULLVIEW_COLOUR="$colour" \
    "${pin[@]}" "$build/bench/bench_fullview" "${@:3}"
