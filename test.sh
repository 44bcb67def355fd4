#!/usr/bin/env bash
# Builds the suite and runs every test. Installs what the machine lacks first.
#   ./test.sh            configure, build, run all tests
#   ./test.sh -R Drive   pass further arguments to ctest
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup-env.sh
pictavo_install_missing
pictavo_build
export QT_QPA_PLATFORM=offscreen
ctest --preset default -j "$(nproc)" "$@"
