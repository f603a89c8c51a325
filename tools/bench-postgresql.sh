#!/usr/bin/env bash
# The benchmarks of the large lists on both drivers, side by side: the generated shop on the
# embedded database, then the same rows copied to a throwaway PostgreSQL server. Ends as
# tools/bench.sh does, naming the runs that failed to measure or missed a target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
command -v sqlite3 >/dev/null || {
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq sqlite3
}
"$root/tools/build.sh"
. "$root/tools/bench-comum.sh"
loja=${ZENTARA_BENCH_DB:-$root/build/bench/loja.db}
[ -f "$loja" ] || "$root/build/bench/gera_loja" "$loja"

benchmarks=(bench_registros)
for b in bench_clientes bench_produtos; do
    [ -x "$root/build/bench/$b" ] && benchmarks+=("$b")
done

echo "== embedded database (SQLite)"
for b in "${benchmarks[@]}"; do
    roda_bench "$b (SQLite)" "$root/build/bench/$b" ZENTARA_BENCH_DB="$loja"
done

servidor=$(mktemp -d /tmp/zentara-pg-bench.XXXXXX)
trap '"$root/tools/pg-teste.sh" para "$servidor"' EXIT
"$root/tools/pg-teste.sh" inicia "$servidor"
set -a
. "$servidor/ambiente"
set +a
PGHOST=127.0.0.1 PGPORT=$ZENTARA_DB_PORT PGUSER=postgres \
    "$root/tools/carrega-loja-postgresql.sh" "$loja" norq_bench
echo "== PostgreSQL server (same rows)"
for b in "${benchmarks[@]}"; do
    roda_bench "$b (PostgreSQL)" "$root/build/bench/$b" ZENTARA_DB_NAME=norq_bench
done
resume_benchs
