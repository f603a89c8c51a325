# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix): the
# posix thread model is the one whose C++ runtime has std::thread and std::mutex, which Qt needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZENTARA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZENTARA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZENTARA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZENTARA_MINGW_PREFIX}-windres)

# Libraries and headers come only from the MinGW sysroot and the Windows prefixes given on the
# command line (the Qt cache); the build machine's own Linux libraries must never be picked.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZENTARA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs built for Windows run under Wine on the build machine.
find_program(ZENTARA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZENTARA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZENTARA_WINE})
endif()
