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

# The server is given what PostgreSQL's documentation advises for a database server, as a shop's
# server for such a catalogue would be: a cache of 512 MB instead of the 128 MB meant for small
# machines (the copied shop takes 1.5 GB at a million products), and its shared memory in huge
# pages when the machine lets them be reserved for the run. On a virtual machine where the first
# touch of each page by a process is dear (tens of microseconds here), a server process
# otherwise spends much of a short answer mapping pages of its own cache: the counter's first
# keys on a million products took 13-18 ms instead of 8-12.
paginas_grandes=/proc/sys/vm/nr_hugepages
paginas_antes=$(cat "$paginas_grandes" 2>/dev/null || echo)
reserva_paginas_grandes() {
    [ -n "$paginas_antes" ] || return 1
    # The cache and what else the server shares, in pages of 2 MB, with room to spare.
    local pedidas=$((paginas_antes + 300))
    if [ -w "$paginas_grandes" ]; then
        echo "$pedidas" >"$paginas_grandes" 2>/dev/null || return 1
    else
        sudo -n sysctl -q -w vm.nr_hugepages="$pedidas" 2>/dev/null || return 1
    fi
    (($(cat "$paginas_grandes") >= pedidas))
}
devolve_paginas_grandes() {
    [ -n "$paginas_antes" ] || return 0
    if [ -w "$paginas_grandes" ]; then
        echo "$paginas_antes" >"$paginas_grandes" 2>/dev/null || true
    else
        sudo -n sysctl -q -w vm.nr_hugepages="$paginas_antes" 2>/dev/null || true
    fi
}

servidor=$(mktemp -d /tmp/zentara-pg-bench.XXXXXX)
trap '"$root/tools/pg-teste.sh" para "$servidor"; devolve_paginas_grandes' EXIT
if reserva_paginas_grandes; then
    echo "PostgreSQL's shared memory: huge pages"
    export ZENTARA_PG_OPCOES_EXTRAS="-c shared_buffers=512MB -c huge_pages=on"
else
    echo "PostgreSQL's shared memory: ordinary pages (huge pages could not be reserved)"
    export ZENTARA_PG_OPCOES_EXTRAS="-c shared_buffers=512MB -c huge_pages=off"
fi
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
