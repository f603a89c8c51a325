#!/usr/bin/env bash
# The benchmarks of the large lists on both drivers, side by side: the generated shop on the
# embedded database, then the same rows copied to a throwaway PostgreSQL server. Ends as
# tools/bench.sh does, naming the runs that failed to measure or missed a target.
#   tools/bench-postgresql.sh            the default shop (200,000 products, 100,000 customers)
#   tools/bench-postgresql.sh --grande   a shop of 1,000,000 products and 500,000 customers
#                                        (build/bench/loja-grande.db, 1.1 GB, a few minutes)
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
tamanho=()
padrao=$root/build/bench/loja.db
if [ "${1:-}" = --grande ]; then
    tamanho=(--produtos 1000000 --clientes 500000)
    padrao=$root/build/bench/loja-grande.db
fi
loja=${ZENTARA_BENCH_DB:-$padrao}
if [ ! -f "$loja" ]; then
    inicio=$SECONDS
    "$root/build/bench/gera_loja" "${tamanho[@]}" "$loja"
    meta=$((${#tamanho[@]} > 0 ? 480 : 120))
    medida="generating the shop: $((SECONDS - inicio)) s (target < $meta s)"
    if ((SECONDS - inicio < meta)); then
        echo "$medida OK"
    else
        echo "$medida FAIL"
        nao_passaram=$((nao_passaram + 1))
        resumo+=("gera_loja: missed its target: $medida")
    fi
fi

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
