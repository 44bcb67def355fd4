# Shared by test.sh and run.sh: install what is missing, then configure and build.

PICTAVO_PACKAGES=(
    cmake ninja-build g++ ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev gstreamer1.0-plugins-good
    libgtest-dev libgmock-dev libbenchmark-dev
    xdg-utils
    # The compact photo reader decodes with libjpeg itself.
    libjpeg-dev
    # Draws the suite's own toolbar pictures (data/icons) where the icon theme lacks them.
    libqt6svg6
    # The face that stands in for the windows' design font (MS Sans Serif) with its widths.
    fonts-liberation
    # The held-key tests run on a private X server with a window manager, and hold keys there.
    xvfb openbox xdotool
    # The key guard asks the X server which keys are held down.
    libxcb1-dev
)

pictavo_install_missing()
{
    local missing=()
    local pkg
    for pkg in "${PICTAVO_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

pictavo_build()
{
    export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/pictavo-ccache}
    if [ ! -f build/CMakeCache.txt ]; then
        cmake --preset default >/dev/null
    fi
    cmake --build --preset default -j "$(nproc)"
}
