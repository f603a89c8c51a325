#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, in a folder of its own on a free local port.
#   tools/pg-teste.sh inicia PASTA   starts it, prepares the sample database norq_modelo and
#                                    writes the tests' environment to PASTA/ambiente
#   tools/pg-teste.sh para PASTA     stops it and removes the folder
# As root, the server runs as the unprivileged "postgres" account, as PostgreSQL requires.
# ZENTARA_PG_OPCOES_EXTRAS adds server settings ("-c nome=valor ...") to the tests' own.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
acao=${1:?inicia ou para}
pasta=${2:?pasta do cluster}
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
como=()
[ "$(id -u)" -eq 0 ] && como=(runuser -u postgres --)

case "$acao" in
inicia)
    mkdir -p "$pasta"
    [ "$(id -u)" -eq 0 ] && chown postgres "$pasta"
    "${como[@]}" "$pgbin/initdb" -D "$pasta/dados" -U postgres --auth=trust -E UTF8 \
        --locale=C.UTF-8 >"$pasta/initdb.log"
    for tentativa in 1 2 3 4 5; do
        porta=$((20000 + (RANDOM % 20000)))
        opcoes="-p $porta -k $pasta -c listen_addresses=127.0.0.1 -c fsync=off \
-c synchronous_commit=off -c full_page_writes=off -c max_connections=200\
${ZENTARA_PG_OPCOES_EXTRAS:+ $ZENTARA_PG_OPCOES_EXTRAS}"
        if "${como[@]}" "$pgbin/pg_ctl" -D "$pasta/dados" -l "$pasta/servidor.log" -w -t 30 \
            -o "$opcoes" start >/dev/null; then
            break
        fi
        porta=
    done
    [ -n "$porta" ] || { echo "PostgreSQL não iniciou" >&2; cat "$pasta/servidor.log" >&2; exit 1; }
    export PGHOST=127.0.0.1 PGPORT=$porta PGUSER=postgres ZENTARA_DB_PASSWORD=zentara-teste
    "$raiz/tools/prepara-postgresql.sh" --exemplo --banco norq_modelo --login zentara 2>/dev/null
    psql -q -v ON_ERROR_STOP=1 -d postgres -c "ALTER ROLE zentara CREATEDB"
    cat >"$pasta/ambiente" <<AMBIENTE
ZENTARA_DB_DRIVER=postgresql
ZENTARA_DB_PORT=$porta
ZENTARA_DB_LOGIN=zentara
ZENTARA_DB_PASSWORD=zentara-teste
ZENTARA_TESTE_PG_MODELO=norq_modelo
ZENTARA_TESTE_PG_DADOS=$pasta/dados
ZENTARA_TESTE_PG_BIN=$pgbin
ZENTARA_TESTE_PG_OPCOES="$opcoes"
AMBIENTE
    ;;
para)
    if [ -d "$pasta/dados" ]; then
        "${como[@]}" "$pgbin/pg_ctl" -D "$pasta/dados" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$pasta"
    ;;
*)
    echo "uso: $0 inicia|para PASTA" >&2
    exit 2
    ;;
esac
