#!/usr/bin/env bash
# Prepares a PostgreSQL server for Zentara: the login role, the database owned by it, the
# reference schema and, with --exemplo, the sample shop with the 5,570 Brazilian municipalities.
#
#   ZENTARA_DB_PASSWORD=... tools/prepara-postgresql.sh [--exemplo] [--host HOST] [--porta PORTA]
#                                                        [--banco norq] [--login zentara]
#
# It connects as the server's administrator with psql's usual settings (PGUSER, PGPASSWORD,
# PGHOST, PGPORT, or the local "postgres" account), creates the role with the password of
# ZENTARA_DB_PASSWORD, and loads everything as that role. The counters then run with
# ZENTARA_DB_DRIVER=postgresql, IPCONEXAO of SERVER.INI naming the server, ZENTARA_DB_LOGIN and
# ZENTARA_DB_PASSWORD (and ZENTARA_DB_PORT when the port is not 5432).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
sql="$raiz/src/data/sql"
exemplo=0
banco=norq
login=${ZENTARA_DB_LOGIN:-zentara}
host=${PGHOST:-127.0.0.1}
porta=${PGPORT:-5432}
while (($#)); do
    case "$1" in
    --exemplo) exemplo=1 ;;
    --host) host=$2; shift ;;
    --porta) porta=$2; shift ;;
    --banco) banco=$2; shift ;;
    --login) login=$2; shift ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
    esac
    shift
done
: "${ZENTARA_DB_PASSWORD:?defina ZENTARA_DB_PASSWORD com a senha do login do Zentara}"

admin=(psql -v ON_ERROR_STOP=1 -q -h "$host" -p "$porta" -d postgres)
# The password goes in as a bound psql variable, never inside the SQL text.
"${admin[@]}" -v login="$login" -v senha="$ZENTARA_DB_PASSWORD" <<'SQL'
SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', :'login', :'senha')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'login') \gexec
SQL
"${admin[@]}" -v login="$login" -v banco="$banco" <<'SQL'
SELECT format('CREATE DATABASE %I OWNER %I ENCODING ''UTF8'' TEMPLATE template0', :'banco', :'login')
 WHERE NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'banco') \gexec
SQL

export PGPASSWORD="$ZENTARA_DB_PASSWORD"
dono=(psql -v ON_ERROR_STOP=1 -q -h "$host" -p "$porta" -U "$login" -d "$banco")
"${dono[@]}" -f "$sql/esquema_postgresql.sql"
if ((exemplo)); then
    "${dono[@]}" -f "$sql/dados_exemplo.sql"
    "${dono[@]}" <<SQL
CREATE TEMP TABLE municipios (cod_uf integer, sigla_uf text, nome_uf text, cod_municipio integer,
                              nome_municipio text);
\copy municipios FROM '$raiz/src/data/municipios_ibge.tsv' WITH (FORMAT text, HEADER true)
INSERT INTO Tb_Cidade (Cod_Cidade, Nome_Cidade, Cod_UF)
    SELECT cod_municipio, nome_municipio, cod_uf FROM municipios;
SQL
    # The sample rows carry their keys: the identity columns go on after them.
    "${dono[@]}" -f "$sql/identidades_postgresql.sql"
fi
echo "Banco $banco preparado em $host:$porta para o login $login." >&2
