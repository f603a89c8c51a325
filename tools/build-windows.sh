#!/usr/bin/env bash
# Cross-builds Zentara for 64-bit Windows on Debian 12 and lays out the folder a shop copies to
# a counter, with its zip:
#   build-windows/Zentara/      Zentara.exe, Qt's DLLs and plugins, the MinGW runtime
#   build-windows/Zentara-windows-x64.zip
# The Qt modules the program uses (and libzint) are built once from Debian's own sources into a
# cache outside the repository, keyed by the Qt version (about 35 minutes on 2 cores), and
# reused by every later run. Options:
#   --so-cache       builds the cache only
#   --testes         then runs the tests that need no server as Windows programs under Wine,
#                    and starts the folder's Zentara.exe under Wine (tools/wine-tela.sh)
#   --se-houver-qt   does nothing, and says so, when the cache is not built yet
# ZENTARA_QT_WINDOWS names the cache's parent folder (default ~/.cache/zentara-qt-windows).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
so_cache=0
testes=0
se_houver_qt=0
for opcao in "$@"; do
    case $opcao in
    --so-cache) so_cache=1 ;;
    --testes) testes=1 ;;
    --se-houver-qt) se_houver_qt=1 ;;
    *) echo "unknown option: $opcao" >&2 && exit 2 ;;
    esac
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
alvo=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The host's Qt tools (moc, rcc, uic) run during the cross-build, so the Windows Qt must be
# the very same version as Debian's.
"$root/tools/install-deps.sh"
versao_deb=$(dpkg-query -W -f='${Version}' qt6-base-dev)
versao_qt=${versao_deb%%+*}
base_cache=${ZENTARA_QT_WINDOWS:-$HOME/.cache/zentara-qt-windows}
cache=$base_cache/$versao_qt
export WINEPREFIX=$base_cache/wine
export WINEDEBUG=-all
# Debian keeps the 64-bit loader out of PATH unless the 32-bit wine package is installed too.
export PATH=/usr/lib/wine:$PATH

# Debian's sources come from the archive the machine already installs from.
garante_deb_src() {
    apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:' && return
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/zentara-deb-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks Debian's source of a package into the current folder once; prints its folder.
fonte_debian() {
    local pasta
    pasta=$(find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
    if [ -z "$pasta" ]; then
        apt-get source -qq "$2" >&2
        pasta=$(find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
    fi
    echo "$pasta"
}

# Debian's qtbase leaves out the SQLite that Qt bundles for its SQLite driver; the driver then
# compiles SQLite's amalgamation, made here from Debian's SQLite source (the build needs tclsh).
amalgamacao_sqlite() {
    local destino=$1 fonte
    fonte=$(fonte_debian sqlite3 sqlite3)
    if [ ! -f "$fonte/bld/sqlite3.c" ]; then
        mkdir -p "$fonte/bld"
        (cd "$fonte/bld" && ../configure -q >/dev/null && make -s sqlite3.c >/dev/null)
    fi
    mkdir -p "$destino"
    cp "$fonte/bld/sqlite3.c" "$fonte/bld/sqlite3.h" "$destino/"
}

constroi_qt() {
    local fontes=$base_cache/fontes-$versao_qt
    mkdir -p "$fontes"
    cd "$fontes"
    garante_deb_src
    local qtbase
    qtbase=$fontes/$(fonte_debian qt6-base "qt6-base=$versao_deb")
    amalgamacao_sqlite "$qtbase/src/3rdparty/sqlite"
    local montagem=$cache.montagem
    # Qt's build folder is kept: an interrupted build goes on where it stopped.
    rm -rf "$montagem"
    # Only what the program and its tests use. The Wintab header of the tablet support is
    # another part Debian leaves out; OpenGL stays on (dynamic) because the Windows platform
    # plugin of this version does not compile without it.
    cmake -S "$qtbase" -B "$fontes/build-qt" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$montagem" -DCMAKE_BUILD_TYPE=Release \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
        -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=OFF -DFEATURE_sql_odbc=ON \
        -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF \
        -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_doubleconversion=OFF
    nice cmake --build "$fontes/build-qt" -j "$(nproc)"
    cmake --install "$fontes/build-qt" >/dev/null

    # libzint draws the order number's barcode and the PIX QR code.
    local zint
    zint=$(fonte_debian zint zint)
    rm -rf "$fontes/build-zint"
    cmake -S "$zint" -B "$fontes/build-zint" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$montagem" -DCMAKE_BUILD_TYPE=Release \
        -DZINT_STATIC=OFF -DZINT_USE_PNG=OFF -DZINT_USE_QT=OFF >/dev/null
    nice cmake --build "$fontes/build-zint" -j "$(nproc)"
    cmake --install "$fontes/build-zint" >/dev/null

    # The cache appears only complete, so a half-installed Qt is never taken for a whole one.
    rm -rf "$cache"
    mv "$montagem" "$cache"
    cd "$root"
}

if [ ! -f "$cache/lib/cmake/Qt6/Qt6Config.cmake" ] && ((se_houver_qt)); then
    echo "SKIPPED: the Windows build and its tests under Wine; no Windows Qt in $cache" \
        "(./tools/build-windows.sh builds it once, in about 35 minutes on 2 cores)"
    exit 0
fi
# x11-utils: xwininfo, with which the start check under Wine finds the main window.
pacotes=(g++-mingw-w64-x86-64-posix wine64 dpkg-dev tcl zip x11-utils)
faltam=()
for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
if ((${#faltam[@]})); then
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${faltam[@]}"
fi

inicio=$SECONDS
if [ ! -f "$cache/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    constroi_qt
    echo "Windows Qt $versao_qt built into $cache in $((SECONDS - inicio)) s"
fi
((so_cache)) && exit 0

# The program's own SQLite (the daily copies use SQLite's backup, which the driver keeps inside
# its plugin on Windows), from the same Debian source as the driver's; a Qt built before the
# program needed it gets it here once.
if [ ! -f "$cache/sqlite/sqlite3.c" ]; then
    (mkdir -p "$base_cache/fontes-$versao_qt" && cd "$base_cache/fontes-$versao_qt" &&
        garante_deb_src && amalgamacao_sqlite "$cache/sqlite")
fi

inicio=$SECONDS
build=$root/build-windows
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$cache" -DCMAKE_FIND_ROOT_PATH="$cache" \
    -DZENTARA_SQLITE_FONTE="$cache/sqlite" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DZENTARA_WERROR=ON >/dev/null
nice cmake --build "$build" -j "$(nproc)"
echo "Zentara.exe and its tests for Windows built in $((SECONDS - inicio)) s"
# The tests run from the build folder and find Qt's Portuguese texts as the program does.
mkdir -p "$build/translations"
cp /usr/share/qt6/translations/qtbase_pt_BR.qm "$build/translations/"
# The headless platform of the tests reads fonts from one folder (QT_QPA_FONTDIR), not from
# Windows': the typefaces the Linux tests use.
mkdir -p "$build/fontes"
cp /usr/share/fonts/truetype/{crosextra,liberation2,dejavu}/*.ttf "$build/fontes/"

# The folder a shop copies to a counter: the executable, the DLLs it loads and nothing else.
pacote=$build/Zentara
rm -rf "$pacote"
mkdir -p "$pacote"/{platforms,sqldrivers,imageformats,styles,translations}
cp "$build/Zentara.exe" "$pacote/"
for m in Core Gui Widgets PrintSupport Sql; do cp "$cache/bin/Qt6$m.dll" "$pacote/"; done
cp "$cache/bin/libzint.dll" "$pacote/"
cp "$cache/plugins/platforms/qwindows.dll" "$pacote/platforms/"
cp "$cache/plugins/sqldrivers/"{qsqlite,qsqlodbc}.dll "$pacote/sqldrivers/"
# The shop's logo may be a JPEG or a GIF; PNG and BMP are read by Qt's Gui itself. Qt 6 prints
# on Windows from its PrintSupport DLL, with no plugin of its own.
cp "$cache/plugins/imageformats/"{qjpeg,qgif,qico}.dll "$pacote/imageformats/"
cp "$cache/plugins/styles/qwindowsvistastyle.dll" "$pacote/styles/"
# Qt's own Portuguese texts (file dialogs, text box menus) are the same files on every system.
cp /usr/share/qt6/translations/qtbase_pt_BR.qm "$pacote/translations/"
runtime=$(dirname "$($alvo-g++-posix -print-libgcc-file-name)")
cp "$runtime/libgcc_s_seh-1.dll" "$runtime/libstdc++-6.dll" "/usr/$alvo/lib/libwinpthread-1.dll" \
    "$pacote/"
find "$pacote" -name '*.dll' -o -name '*.exe' | xargs $alvo-strip --strip-debug

# Every DLL that a file of the folder imports is in the folder or is part of Windows itself
# (those Wine also provides, winspool.drv among them); anything else would only show up on the
# shop's counter. The api-ms-win-* names are API sets, no files: Windows 8 and later (Qt 6 needs
# Windows 10) map them to its own DLLs when a program loads, and so does Wine.
sistema=$(find /usr/lib/x86_64-linux-gnu/wine/x86_64-windows -maxdepth 1 -type f -printf '%f\n' |
    tr 'A-Z' 'a-z')
locais=$(find "$pacote" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
faltando=$(find "$pacote" \( -name '*.dll' -o -name '*.exe' \) -exec $alvo-objdump -p {} + |
    sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | grep -v '^api-ms-win-' |
    grep -vxF -f <(printf '%s\n' $sistema $locais) || true)
if [ -n "$faltando" ]; then
    echo "DLLs neither the folder nor Windows provides: $faltando" >&2
    exit 1
fi

rm -f "$build/Zentara-windows-x64.zip"
(cd "$build" && zip -qr9 Zentara-windows-x64.zip Zentara)
echo "$pacote: $(du -sh "$pacote" | cut -f1), $(du -h "$build/Zentara-windows-x64.zip" | cut -f1) as a zip"

((testes)) || exit 0
inicio=$SECONDS
# The prefix is made once, before parallel tests would each try to make it, and says Windows 10,
# the oldest Windows that Qt 6 supports (Wine's own default is Windows 7).
wine64 winecfg /v win10 >/dev/null 2>&1
# Wine passes no QT_* variable of Linux to a Windows program, so the tests' own go into the
# prefix's environment: Qt's test log to the console (without one it goes to the debugger), and
# the typefaces of the headless platform, which reads them from one folder.
wine64 reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
wine64 reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d "$(wine64 winepath -w "$build/fontes")" \
    /f >/dev/null 2>&1
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 1200)
echo "Windows tests under Wine passed in $((SECONDS - inicio)) s"
mkdir -p "$build/artefatos"
"$root/tools/wine-tela.sh" "$pacote" "$build/artefatos/menu-principal-wine.png"
