#!/usr/bin/env bash
# Builds the suite and starts a program of it from the program folder.
#   ./run.sh                    start Pictavo
#   ./run.sh Traydock STARTUP   start another program with its command line
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup-env.sh
pictavo_install_missing
pictavo_build

program=Pictavo
if [ $# -gt 0 ] && [ -x "build/bin/$1" ]; then
    program=$1
    shift
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    echo "run.sh: there is no display to show $program on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start it from a desktop session, or under Xvfb: xvfb-run ./run.sh $program" >&2
    exit 1
fi
# Window positions and the always-on-top state need X11; XWayland serves under Wayland.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
exec "build/bin/$program" "$@"
