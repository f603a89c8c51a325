#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, only when missing.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config clang-format
    clang libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev qt6-translations-l10n
    libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql unixodbc tdsodbc postgresql
    libsqlite3-dev sqlite3 tzdata
    libzint-dev
    xvfb xauth imagemagick poppler-utils zbar-tools
    cups cups-bsd cups-client
    fonts-crosextra-carlito fonts-liberation2 fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
