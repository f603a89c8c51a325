#!/usr/bin/env bash
# Redraws the README's reference pages (docs/*.png) from the tests' sample order, one for each
# layout and way of paying, at 110 dpi in grey: run it after a change to what the order
# document prints, and look at the pages. Builds what it needs into ./build (tools/build.sh
# configures it); pdftoppm comes with poppler-utils (tools/install-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$root/build" --target paginas_referencia >/dev/null
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$root/build/tests/paginas_referencia" "$pasta"
for pdf in "$pasta"/*.pdf; do
    nome=$(basename "$pdf" .pdf)
    pdftoppm -r 110 -gray -png -singlefile "$pdf" "$root/docs/$nome"
    echo "docs/$nome.png"
done
