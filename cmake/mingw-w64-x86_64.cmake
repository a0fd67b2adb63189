# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the -posix
# flavour, which has std::thread and std::mutex):
#   cmake -S . -B build-windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# tools/build-windows.sh and tools/test-windows.sh do this. The C and C++
# runtimes are linked in, so the programs need no DLL beyond Windows' own;
# the tests run under Wine, which CTest starts as the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${WL_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${WL_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine in a prefix of the build's own (tools/test-windows.sh makes it once
# and keeps one wineserver running for a whole test run), without its
# debugging chatter, and without its menu builder, which would copy the
# shortcuts of an installer under test into the Linux desktop's menus.
find_program(WL_WINE wine)
if(WL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
      WINEDLLOVERRIDES=winemenubuilder.exe=d ${WL_WINE})
endif()
