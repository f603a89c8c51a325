#!/usr/bin/env bash
# A throwaway CUPS server for the tests, in a folder of its own, listening only on a socket in
# that folder; the system's CUPS, its queues and its default printer are never touched.
#   tools/cups-teste.sh inicia PASTA   starts it with the queue ZENTARA_TESTE and writes the
#                                      tests' environment to PASTA/ambiente
#   tools/cups-teste.sh para PASTA     stops it and removes the folder
# The queue hands each job, as the program sent it (PDF), to a small backend that writes it
# into PASTA/impressos. cups-pdf cannot serve here: it reads its output folder only from
# /etc/cups, which belongs to the system. cupsd refuses to run its jobs as root, so as root it
# runs them as "lp", which may then write only into the queue's folders.
set -euo pipefail
acao=${1:?inicia ou para}
pasta=${2:?pasta do servidor}

case "$acao" in
inicia)
    mkdir -p "$pasta"/{spool,cache,estado,log,tmp,impressos,bin/backend}
    for d in filter daemon cgi-bin notifier monitor driver; do
        ln -sfn "/usr/lib/cups/$d" "$pasta/bin/$d"
    done
    cat >"$pasta/bin/backend/zentara-arquivo" <<'BACKEND'
#!/bin/sh
# Writes each job, as the queue received it, into the folder of its device URI.
[ $# -eq 0 ] && { echo 'file zentara-arquivo "Zentara" "Trabalhos gravados em pasta"'; exit 0; }
pasta=${DEVICE_URI#zentara-arquivo:}
if [ $# -ge 6 ]; then cp "$6" "$pasta/trabalho-$1.pdf"; else cat >"$pasta/trabalho-$1.pdf"; fi
chmod 0644 "$pasta/trabalho-$1.pdf"
BACKEND
    # Owned by root and private, the backend runs as root, like the system's own.
    chmod 0700 "$pasta/bin/backend/zentara-arquivo"
    cat >"$pasta/cups-files.conf" <<CONF
ServerRoot $pasta
ServerBin $pasta/bin
CacheDir $pasta/cache
StateDir $pasta/estado
RequestRoot $pasta/spool
TempDir $pasta/tmp
ErrorLog $pasta/log/error_log
AccessLog $pasta/log/access_log
PageLog $pasta/log/page_log
CONF
    cat >"$pasta/cupsd.conf" <<CONF
Listen $pasta/cups.sock
Browsing No
WebInterface No
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
    if [ "$(id -u)" -eq 0 ]; then
        chgrp lp "$pasta"/{spool,tmp,cache}
        chmod 0770 "$pasta"/{spool,tmp}
    fi
    cupsd -f -c "$pasta/cupsd.conf" -s "$pasta/cups-files.conf" >"$pasta/log/cupsd.out" 2>&1 &
    echo $! >"$pasta/cupsd.pid"
    export CUPS_SERVER=$pasta/cups.sock
    for _ in $(seq 50); do
        lpstat -r >/dev/null 2>&1 && break
        sleep 0.1
    done
    lpstat -r >/dev/null 2>&1 || { echo "CUPS não iniciou" >&2; cat "$pasta/log/"* >&2; exit 1; }
    lpadmin -p ZENTARA_TESTE -E -v "zentara-arquivo:$pasta/impressos" 2>/dev/null
    cat >"$pasta/ambiente" <<AMBIENTE
CUPS_SERVER=$pasta/cups.sock
ZENTARA_TESTE_IMPRESSORA=ZENTARA_TESTE
ZENTARA_TESTE_IMPRESSOS=$pasta/impressos
AMBIENTE
    ;;
para)
    if [ -f "$pasta/cupsd.pid" ]; then
        kill "$(cat "$pasta/cupsd.pid")" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$(cat "$pasta/cupsd.pid")" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -rf "$pasta"
    ;;
*)
    echo "uso: $0 inicia|para PASTA" >&2
    exit 2
    ;;
esac
