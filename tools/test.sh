#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test headless: once
# on the embedded database, printing on a queue of a throwaway CUPS server of their own
# (tools/cups-teste.sh), then 90 seconds of fuzzing of the INI files (tools/fuzz.sh), then the
# data, customer, product, order, hostile-input and several-terminal tests again on a
# throwaway PostgreSQL server of their own, then the tests that stop that server, and last every
# test on the embedded database once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (tools/sanitizers.sh). The random-sales walk of the orders (tests/caminhada) runs on both
# databases.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
# Code that is not formatted as .clang-format says does not land.
(cd "$root" && find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror)
"$root/tools/build.sh" -DZENTARA_WERROR=ON
cd "$root/build"

# The print tests print on a queue of a CUPS server of their own (tools/cups-teste.sh).
impressoras=$(mktemp -d /tmp/zentara-cups.XXXXXX)
servidor=$(mktemp -d /tmp/zentara-pg.XXXXXX)
trap '"$root/tools/cups-teste.sh" para "$impressoras"; "$root/tools/pg-teste.sh" para "$servidor"' EXIT
"$root/tools/cups-teste.sh" inicia "$impressoras"
set -a
. "$impressoras/ambiente"
set +a
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 1200
"$root/tools/fuzz.sh" 90

"$root/tools/pg-teste.sh" inicia "$servidor"
set -a
. "$servidor/ambiente"
set +a
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 1200 \
    -R '^(data|customers|products|orders|hostil|terminais|caminhada)$'
# These stop and restart the server: nothing else may be using it meanwhile.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 1200 -R '^server$'
"$root/tools/sanitizers.sh"

# The Windows build and its tests under Wine, once the Windows Qt has been built
# (./tools/build-windows.sh, about 35 minutes): too long for a fresh machine's test run, so
# without it they are skipped, and the output says so.
# They run on the embedded database and no print queue: without the servers' variables above.
(
    for variavel in $(sed -n 's/^\([A-Za-z_][A-Za-z0-9_]*\)=.*/\1/p' \
        "$servidor/ambiente" "$impressoras/ambiente"); do
        unset "$variavel"
    done
    "$root/tools/build-windows.sh" --testes --se-houver-qt
)
