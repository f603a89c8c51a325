#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the embedded database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting under a virtual X server (xvfb-run)." >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/Zentara" "$@"
fi
exec "$root/build/Zentara" "$@"
