#!/usr/bin/env bash
# Installs what is missing, builds, installs the program into its application folder and
# starts it there on the embedded database. The shop's data (Norq.db, SERVER.INI, config.ini,
# log/) lives in that folder, never in the build folder, so a clean rebuild keeps it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pasta="${ZENTARA_PASTA:-$HOME/Zentara}"
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
mkdir -p "$pasta"
install -m 755 "$root/build/Zentara" "$pasta/Zentara"
echo "Zentara instalado em $pasta (dados, configuração e log ficam nessa pasta)." >&2
cd "$pasta"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting under a virtual X server (xvfb-run)." >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$pasta/Zentara" "$@"
fi
exec "$pasta/Zentara" "$@"
