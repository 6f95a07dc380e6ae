# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers (the
# posix thread model, which std::thread and the C++20 library need):
#
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The programs are linked statically: a dynamically linked one needs
# libwinpthread-1.dll and the compiler's DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PDXDECL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PDXDECL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PDXDECL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PDXDECL_MINGW_PREFIX}-windres)

# Libraries and headers of the target only; the build machine's programs.
set(CMAKE_FIND_ROOT_PATH /usr/${PDXDECL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests and other target programs run under wine, in a wine prefix of the
# build's own (PDXDECL_WINEPREFIX, by default the folder wine in the build
# folder), with wine's own messages off.
find_program(PDXDECL_WINE NAMES wine wine64)
if(PDXDECL_WINE)
  if(NOT PDXDECL_WINEPREFIX)
    set(PDXDECL_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${PDXDECL_WINEPREFIX} WINEDEBUG=-all
                                    ${PDXDECL_WINE})
endif()
