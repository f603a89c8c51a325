#!/usr/bin/env bash
# Builds and runs every benchmark; each prints its median and whether it meets its target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
status=0
for b in "$root"/build/bench/bench_*; do
    [ -x "$b" ] || continue
    "$b" 2>/dev/null || status=1
done
exit $status
