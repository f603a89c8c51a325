#!/usr/bin/env bash
# Copies the generated shop database (bench/gera_loja) into a PostgreSQL database, so that the
# benchmarks can run on both drivers with the same rows:
#   tools/carrega-loja-postgresql.sh LOJA.db BANCO
# The server is the one of psql's settings (PGHOST, PGPORT, PGUSER; the role needs CREATEDB);
# the counters' login (ZENTARA_DB_LOGIN, default zentara) gets the rights the program needs.
# Needs the sqlite3 command (Debian package sqlite3).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
loja=${1:?arquivo da loja gerada}
banco=${2:?banco de destino}
psql -q -v ON_ERROR_STOP=1 -d postgres -c "DROP DATABASE IF EXISTS $banco WITH (FORCE)"
psql -q -v ON_ERROR_STOP=1 -d postgres -c "CREATE DATABASE $banco ENCODING 'UTF8' TEMPLATE template0"
destino=(psql -q -v ON_ERROR_STOP=1 -d "$banco")
"${destino[@]}" -f "$raiz/src/data/sql/esquema_postgresql.sql"
# The generated shop was upgraded as the program upgrades a database at its first start.
"${destino[@]}" <<'SQL'
ALTER TABLE Tb_Usuario ADD Versao_Dados_Zentara varchar(50) NOT NULL DEFAULT '0';
ALTER TABLE Tb_Prevenda ALTER COLUMN Endereco TYPE varchar(150);
ALTER TABLE TB_PrevendaXItem ADD bEstoque smallint;
ALTER TABLE TB_PrevendaXItem ADD Desconto_Item double precision;
ALTER TABLE TB_PrevendaXItem ADD Total_Item double precision;
ALTER TABLE TB_PrevendaXItem ADD Estoque_baixado double precision NOT NULL DEFAULT 0;
SQL
for tabela in Tb_Usuario Tb_ConVendas TB_COLABORADOR Tb_Pais Tb_UF Tb_Cidade Tb_Cupom Tb_NFe \
    CLIENTES PRODUTOS Tb_Estoque Tb_PreVenda Tb_PrevendaXItem Tb_Duplicatas_NFe; do
    colunas=$(sqlite3 "$loja" "SELECT group_concat(name, ',') FROM pragma_table_info('$tabela')")
    echo "$tabela..." >&2
    sqlite3 -batch -noheader -separator $'\t' -nullvalue '\N' "$loja" \
        "SELECT $colunas FROM $tabela" |
        "${destino[@]}" -c "\\copy $tabela ($colunas) FROM STDIN"
done
"${destino[@]}" -f "$raiz/src/data/sql/identidades_postgresql.sql"
"${destino[@]}" -c "VACUUM ANALYZE"
# A shop's server has long since marked its pages all-visible, so that lookups read its indexes
# alone. A VACUUM that ran while autovacuum's own ANALYZE held a snapshot marks none: it is
# repeated until the large tables are marked.
for _ in $(seq 10); do
    [ "$("${destino[@]}" -Atc "SELECT bool_and(relallvisible >= relpages) FROM pg_class
        WHERE relname IN ('produtos', 'tb_estoque', 'clientes', 'tb_prevenda')")" = t ] && break
    sleep 3
    "${destino[@]}" -c "VACUUM"
done
login=${ZENTARA_DB_LOGIN:-zentara}
"${destino[@]}" -v login="$login" <<'SQL'
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO :"login";
GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO :"login";
SQL
echo "Loja copiada para $banco." >&2
