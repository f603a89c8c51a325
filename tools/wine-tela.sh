#!/usr/bin/env bash
# Starts the Windows counter folder's Zentara.exe under Wine on a virtual X display, as a shop
# would on its first start: from a copy of the folder with no file of its own. Checks that it
# creates Norq.db with the sample shop and SERVER.INI beside itself, keeps a picture of the main
# menu, closes the main window as a user would and expects a clean end.
# Usage: tools/wine-tela.sh PACKAGE_FOLDER SCREENSHOT.png
set -euo pipefail
pacote=$1
foto=$2
export WINEDEBUG=-all
# Debian keeps the 64-bit loader out of PATH unless the 32-bit wine package is installed too.
export PATH=/usr/lib/wine:$PATH
for comando in wine64 wineserver Xvfb xwininfo import sqlite3 iconv; do
    command -v "$comando" >/dev/null || { echo "the start check under Wine needs $comando" >&2; exit 1; }
done
pasta=$(mktemp -d /tmp/zentara-wine.XXXXXX)
xvfb=
zentara=
encerra() {
    [ -n "$zentara" ] && kill "$zentara" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$pasta" "$pasta.tela" "$pasta.saida"
}
trap encerra EXIT
cp -r "$pacote/." "$pasta/"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$pasta.tela" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$pasta.tela" ] && break; sleep 0.2; done
export DISPLAY=:$(cat "$pasta.tela")

# The main window, titled with the year.
janela_principal() { xwininfo -root -tree | grep '"[^"]* [0-9]\{4\}": ("zentara.exe"'; }

# A Wine session still running (the tests' own, headless) keeps the display it started with:
# a program started in it would find no screen and end at once. This one starts its own.
wineserver -k 2>/dev/null || true
wineserver -w
wine64 "$pasta/Zentara.exe" >"$pasta.saida" 2>&1 &
zentara=$!
# The first start of Wine makes its prefix (about 10 s) before the program runs.
for _ in $(seq 120); do
    janela_principal >/dev/null && break
    kill -0 "$zentara" 2>/dev/null || {
        codigo=0
        wait "$zentara" || codigo=$?
        cat "$pasta.saida" >&2
        echo "Zentara.exe ended with status $codigo before its main window showed" >&2
        exit 1
    }
    sleep 1
done
janela_principal ||
    { import -window root "$foto"; xwininfo -root -tree | grep -i zentara >&2
      cat "$pasta.saida" >&2; echo "no main window under Wine; the screen is in $foto" >&2; exit 1; }
sleep 2
import -window root "$foto"

falhas=0
confere() {
    if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1" >&2 && falhas=1; fi
}
clientes() { [ "$(sqlite3 "$pasta/Norq.db" 'SELECT COUNT(*) > 0 FROM CLIENTES')" = 1 ]; }
log_1252() { iconv -f WINDOWS-1252 -t UTF-8 "$pasta"/log/*.txt | grep -q 'Atualizador.exe não localizado'; }
confere "Norq.db created in the program's own folder" test -s "$pasta/Norq.db"
confere "the sample shop's customers are in it" clientes
confere "SERVER.INI names the folder as Windows writes it, with CRLF" \
    grep -qP '^PATH=[A-Z]:\\[^\r]*\r$' "$pasta/SERVER.INI"
confere "the day's log tells of the missing Atualizador.exe, in Windows-1252" log_1252

# taskkill without /f asks the window to close, as its close button does.
wine64 taskkill /im Zentara.exe >/dev/null 2>&1
codigo="still running after 60 s"
if timeout 60 tail --pid="$zentara" -f /dev/null; then
    codigo=0
    wait "$zentara" || codigo=$?
    zentara=
fi
confere "Zentara.exe ended by itself with status 0 once its window closed" test "$codigo" = 0
exit $falhas
