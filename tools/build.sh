#!/usr/bin/env bash
# Configures and builds into ./build with optimisations and debug info.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
launcher=(); command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$root/build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/build" -j "$(nproc)"
