#!/usr/bin/env bash
# The random-sales walk of the order screen (tests/caminhada) for as long as asked: builds what
# changed, then plays N sequences from seed S (sequence k has seed S + k).
#   tools/caminhada.sh [--sequencias N] [--semente S] [--todas] [--postgresql]
#     --todas        goes on after a violation, to find the other invariants broken
#     --postgresql   on a throwaway PostgreSQL server of its own (tools/pg-teste.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sequencias=300
semente=1
todas=0
postgresql=0
while [ $# -gt 0 ]; do
    case "$1" in
    --sequencias) sequencias=${2:?número de sequências}; shift 2 ;;
    --semente) semente=${2:?semente}; shift 2 ;;
    --todas) todas=1; shift ;;
    --postgresql) postgresql=1; shift ;;
    *) echo "uso: $0 [--sequencias N] [--semente S] [--todas] [--postgresql]" >&2; exit 2 ;;
    esac
done

if [ -f "$root/build/build.ninja" ]; then
    cmake --build "$root/build" --target tst_caminhada
else
    "$root/tools/build.sh" -DZENTARA_WERROR=ON
fi

if [ "$postgresql" = 1 ]; then
    servidor=$(mktemp -d /tmp/zentara-pg.XXXXXX)
    trap '"$root/tools/pg-teste.sh" para "$servidor"' EXIT
    "$root/tools/pg-teste.sh" inicia "$servidor"
    set -a
    . "$servidor/ambiente"
    set +a
fi

cd "$root/build"
QT_QPA_PLATFORM=offscreen TZ=America/Sao_Paulo LC_ALL=C.UTF-8 \
    ZENTARA_CAMINHADA_SEQUENCIAS="$sequencias" ZENTARA_CAMINHADA_SEMENTE="$semente" \
    ZENTARA_CAMINHADA_TODAS="$todas" ./tests/tst_caminhada
