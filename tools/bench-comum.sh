# shellcheck shell=bash
# Runs benchmarks and keeps, for a summary at the end, the ones that failed to measure or missed
# a target. Sourced by tools/bench.sh and tools/bench-postgresql.sh.
# A benchmark ends with status 0 when it met every target, 1 when a step could not be measured
# and 2 when it missed a target; each problem is also a line on its stderr that starts with its
# name, which the summary quotes.

# Notices of Qt's offscreen platform, printed for every window shown, that say nothing about the
# benchmark.
ruido_qt='^This plugin does not support propagateSizeHints\(\)$|^QStandardPaths: XDG_RUNTIME_DIR not set'
rodados=0
nao_passaram=0
resumo=()

# roda_bench ROTULO PROGRAMA [VARIAVEL=VALOR...]: runs one benchmark in that environment, its
# results on stdout and its stderr shown as they come; a hanging one is stopped after 30 min.
roda_bench() {
    local rotulo=$1 programa=$2
    shift 2
    local erros status motivo=
    erros=$(mktemp)
    set +e
    { timeout 30m env "$@" "$programa" 2>&1 1>&3 3>&- |
        grep -Ev --line-buffered "$ruido_qt" | tee "$erros" >&2; } 3>&1
    status=${PIPESTATUS[0]}
    set -e
    rodados=$((rodados + 1))
    case $status in
    0) ;;
    1) motivo="failed to measure" ;;
    2) motivo="missed its target" ;;
    124) motivo="failed to measure (stopped after 30 minutes)" ;;
    *) motivo="failed to measure (exit status $status)" ;;
    esac
    if [ -n "$motivo" ]; then
        nao_passaram=$((nao_passaram + 1))
        resumo+=("$rotulo: $motivo")
        local linha
        while IFS= read -r linha; do
            resumo+=("    $linha")
        done < <(grep -E ': (could not measure|missed its target): ' "$erros")
    fi
    rm -f "$erros"
}

# Says which benchmarks did not pass and why; false when any did not.
resume_benchs() {
    echo
    if ((nao_passaram == 0)); then
        echo "== all $rodados benchmarks measured and met their targets"
        return 0
    fi
    echo "== $nao_passaram of $rodados benchmarks did not pass:"
    printf '%s\n' "${resumo[@]}"
    return 1
}
