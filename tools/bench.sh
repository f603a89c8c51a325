#!/usr/bin/env bash
# Builds and runs every benchmark; each prints its medians against their targets. Ends by
# naming the benchmarks that failed to measure or missed a target, with a non-zero status when
# there are any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
. "$root/tools/bench-comum.sh"
for b in "$root"/build/bench/bench_*; do
    # The glob also meets the build's bench_*_autogen folders.
    if [ -f "$b" ] && [ -x "$b" ]; then
        roda_bench "$(basename "$b")" "$b"
    fi
done
resume_benchs
