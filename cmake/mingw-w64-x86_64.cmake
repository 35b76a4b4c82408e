# Cross build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads); the programs
# and tests run under wine through scripts/wine.sh.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake [-DPELLUCID_WINDOWS_DEPS=PREFIX] ...
# PREFIX holds what scripts/install-windows-deps.sh built there.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PELLUCID_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${PELLUCID_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELLUCID_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PELLUCID_MINGW}-windres)

set(PELLUCID_WINDOWS_DEPS ${CMAKE_CURRENT_LIST_DIR}/../build-windows-deps CACHE PATH
  "Where scripts/install-windows-deps.sh put the libraries built for Windows")
get_filename_component(PELLUCID_WINDOWS_DEPS ${PELLUCID_WINDOWS_DEPS} ABSOLUTE)

set(CMAKE_FIND_ROOT_PATH /usr/${PELLUCID_MINGW} ${PELLUCID_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks only at the Windows libraries, never at the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} ${PELLUCID_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# One self-contained .exe: the C++ runtime and the thread library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine.sh)
