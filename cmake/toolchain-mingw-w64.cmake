# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model).
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake
# The C and C++ run-times are linked statically (libgcc, libstdc++, winpthread),
# so the built modules and test programs import only system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MORVANE_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${MORVANE_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${MORVANE_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${MORVANE_MINGW_TRIPLE}-windres REQUIRED)
find_program(MORVANE_MINGW_OBJDUMP NAMES ${MORVANE_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${MORVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static makes the linker take libwinpthread (and every other non-system
# library) from its archive; the system DLLs still come in through their import
# libraries, which are archives too.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# stb is header-only and the same for every target, but Debian installs it
# under /usr/include, which must not be on the cross compiler's path (it holds
# the Linux C library's headers). A folder holding only a link to the stb
# headers is added instead, so <stb/stb_image.h> resolves as on Linux.
set(MORVANE_HOST_STB_DIR /usr/include/stb)
set(_stb_only ${CMAKE_BINARY_DIR}/cross-include)
if(EXISTS ${MORVANE_HOST_STB_DIR} AND NOT EXISTS ${_stb_only}/stb)
  file(MAKE_DIRECTORY ${_stb_only})
  file(CREATE_LINK ${MORVANE_HOST_STB_DIR} ${_stb_only}/stb SYMBOLIC)
endif()
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${_stb_only})
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${_stb_only})
set(MORVANE_STB_INCLUDE_DIR ${_stb_only} CACHE PATH "Folder holding stb/ for the cross build")
unset(_stb_only)

# Test programs run under Wine; the wrapper keeps a private prefix in the build
# folder (see cmake/MorvaneCrossGTest.cmake, which writes it).
