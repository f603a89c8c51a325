#!/usr/bin/env bash
# Fuzzes the INI routines and the updater hand-off for a bounded time: ./tools/fuzz.sh [seconds]
# (default 90). With clang's libFuzzer (address and undefined-behaviour sanitizers on), one
# worker a core on a corpus kept in build-fuzz/; without it, the seeded mutation loop of the
# normal build (./tools/build.sh first). Prints the inputs checked; fails on a broken property,
# a crash or a hang, naming the input that caused it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
segundos=${1:-90}
fuzz="$root/tests/fuzz"

tem_libfuzzer() {
    command -v clang++ >/dev/null || return 1
    echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
        clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null
}

laco_de_mutacao() {
    echo "fuzz_ini: sem o libFuzzer do clang; laço de mutação por $segundos s"
    (cd "$root/build/tests/fuzz" && ./fuzz_ini_laco --execucoes 0 --segundos "$segundos")
}

libfuzzer() {
    local build="$root/build-fuzz" launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTARA_WERROR=ON -DZENTARA_FUZZ=ON >/dev/null
    cmake --build "$build" --target fuzz_ini -j "$(nproc)" >/dev/null
    mkdir -p "$build/corpus-ini" "$build/falhas-ini"
    local trabalhadores pids=() falhou=0
    trabalhadores=$(nproc)
    for w in $(seq "$trabalhadores"); do
        "$build/tests/fuzz/fuzz_ini" -max_total_time="$segundos" -max_len=16384 -timeout=10 \
            -dict="$fuzz/ini.dict" -artifact_prefix="$build/falhas-ini/" -print_final_stats=1 \
            "$build/corpus-ini" "$fuzz/sementes" >"$build/fuzz-ini-$w.log" 2>&1 &
        pids+=($!)
    done
    for p in "${pids[@]}"; do wait "$p" || falhou=1; done
    local execucoes
    execucoes=$(cat "$build"/fuzz-ini-*.log | awk '/stat::number_of_executed_units/ { n += $2 } END { print n + 0 }')
    echo "fuzz_ini (libFuzzer): $execucoes execuções em $segundos s, $trabalhadores processos"
    if ((falhou)); then
        for w in $(seq "$trabalhadores"); do
            grep -E -A3 'ERROR|SUMMARY|Test unit written|^\[|ABORT' "$build/fuzz-ini-$w.log" || true
        done
        echo "fuzz_ini: falhou; repetir com $build/tests/fuzz/fuzz_ini ARQUIVO (ou build/tests/fuzz/fuzz_ini_laco ARQUIVO)"
        return 1
    fi
}

if tem_libfuzzer; then libfuzzer; else laco_de_mutacao; fi
