#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer (the "asan" preset, in
# ./build-asan) and runs them on the embedded database. Any report fails the run: undefined
# behaviour stops the test that hit it instead of printing and going on. A test function may take
# as long as ctest's own limit: the sanitizers make the screens several times slower.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
launcher=(); command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset asan -S "$root" "${launcher[@]}" >/dev/null
cmake --build "$root/build-asan" -j "$(nproc)"
cd "$root/build-asan"
# The embedded database, whatever server the caller's tests used; the print queue stays.
while read -r v; do unset "$v"; done < <(compgen -e | grep '^ZENTARA_' | grep -v '^ZENTARA_TESTE_IMPRESS')
# The random-sales walk plays fewer sequences: the sanitizers make each step several times slower.
ZENTARA_CAMINHADA_SEQUENCIAS=${ZENTARA_CAMINHADA_SEQUENCIAS:-40} \
    ASAN_OPTIONS=detect_leaks=0 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    QTEST_DISABLE_STACK_DUMP=1 QTEST_FUNCTION_TIMEOUT=1800000 QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j "$(nproc)" --timeout 2400 -E '^fuzz_'
