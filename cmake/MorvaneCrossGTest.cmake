# GoogleTest for the cross build: compiled from Debian's sources
# (/usr/src/googletest, package googletest) with the cross compiler, and
# offered under the imported-target names that find_package(GTest) defines,
# so test folders link GTest::gtest_main and friends on every platform.
#
# Also sets the emulator that runs the .exe tests: a small wrapper around Wine
# with a private prefix inside the build folder.

set(MORVANE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to cross-compile")
if(NOT EXISTS ${MORVANE_GTEST_SOURCE_DIR}/googletest/src/gtest-all.cc)
  message(FATAL_ERROR "GoogleTest sources not found in ${MORVANE_GTEST_SOURCE_DIR} (apt-get install googletest)")
endif()

set(_gt ${MORVANE_GTEST_SOURCE_DIR}/googletest)
set(_gm ${MORVANE_GTEST_SOURCE_DIR}/googlemock)

# gtest-all.cc and gmock-all.cc include the other sources of their folder.
add_library(morvane_cross_gtest STATIC ${_gt}/src/gtest-all.cc)
target_include_directories(morvane_cross_gtest SYSTEM PUBLIC ${_gt}/include)
target_include_directories(morvane_cross_gtest PRIVATE ${_gt})

add_library(morvane_cross_gtest_main STATIC ${_gt}/src/gtest_main.cc)
target_link_libraries(morvane_cross_gtest_main PUBLIC morvane_cross_gtest)

add_library(morvane_cross_gmock STATIC ${_gm}/src/gmock-all.cc)
target_include_directories(morvane_cross_gmock SYSTEM PUBLIC ${_gm}/include)
target_include_directories(morvane_cross_gmock PRIVATE ${_gm})
target_link_libraries(morvane_cross_gmock PUBLIC morvane_cross_gtest)

add_library(morvane_cross_gmock_main STATIC ${_gm}/src/gmock_main.cc)
target_link_libraries(morvane_cross_gmock_main PUBLIC morvane_cross_gmock)

foreach(_name gtest gtest_main gmock gmock_main)
  add_library(GTest::${_name} ALIAS morvane_cross_${_name})
endforeach()
# The older spellings of FindGTest.
add_library(GTest::GTest ALIAS morvane_cross_gtest)
add_library(GTest::Main ALIAS morvane_cross_gtest_main)
set(GTest_FOUND TRUE)
set(GTEST_FOUND TRUE)
unset(_gt)
unset(_gm)

# --- Running the tests under Wine ------------------------------------------
# The wrapper creates the prefix on first use (wineboot -i, under a lock so
# that parallel CTest jobs do not race), keeps one wineserver running for the
# prefix until `wineserver -k` stops it (scripts/run-windows-tests.sh does so
# when it ends; a server that times out could go away just as the next
# program attaches to it, and that program would fail at once), then runs
# the program with WINEDEBUG=-all. Wine hands back the program's exit code.
# The Windows C run-time writes "\r\n"; a test listing is passed through
# without the "\r", because GoogleTest's discovery parses it line by line.
set(MORVANE_WINE /usr/lib/wine/wine64 CACHE FILEPATH "Wine loader for 64-bit programs")
get_filename_component(_wine_dir ${MORVANE_WINE} DIRECTORY)
set(MORVANE_WINESERVER ${_wine_dir}/wineserver CACHE FILEPATH "Wine server")
unset(_wine_dir)
set(MORVANE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Private Wine prefix for the tests")
set(MORVANE_WINE_WRAPPER ${CMAKE_BINARY_DIR}/morvane-wine.sh)
file(CONFIGURE OUTPUT ${MORVANE_WINE_WRAPPER} @ONLY CONTENT [=[#!/bin/bash
# Runs a Windows program under Wine with the build's private prefix.
# Usage: morvane-wine.sh program.exe [arguments...]
#        morvane-wine.sh --init     (create the prefix and start the server)
set -o pipefail
export WINEPREFIX='@MORVANE_WINEPREFIX@'
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko installer dialogs: nothing here needs .NET or HTML.
export WINEDLLOVERRIDES='mscoree,mshtml='
wine='@MORVANE_WINE@'
wineserver='@MORVANE_WINESERVER@'
if [ ! -f "$WINEPREFIX/.morvane-ready" ]; then
  mkdir -p "$WINEPREFIX" || exit 1
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.morvane-ready" ]; then
      "$wine" wineboot -i </dev/null >/dev/null 2>&1 9>&- || { echo "morvane-wine: wineboot -i failed" >&2; exit 1; }
      touch "$WINEPREFIX/.morvane-ready"
    fi
  ) 9>"$WINEPREFIX.lock" || exit 1
fi
# One persistent server for the prefix, so that a series of test programs
# pays Wine's start-up once. When this call starts it (exit code 0;
# 2 means one is running), Wine's background services are brought up here with
# their output on /dev/null: started by the test program instead, they would
# inherit its output pipe and keep the reader (CTest) waiting until they exit.
(
  flock 9
  if "$wineserver" -p </dev/null >/dev/null 2>&1 9>&-; then
    "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$WINEPREFIX.lock"
[ "$1" = --init ] && exit 0
for arg in "$@"; do
  if [ "$arg" = --gtest_list_tests ]; then
    "$wine" "$@" | tr -d '\r'
    exit
  fi
done
exec "$wine" "$@"
]=])
file(CHMOD ${MORVANE_WINE_WRAPPER} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Building creates the prefix once, so that the first test (and test
# discovery, which has a 5 s limit) does not pay for wineboot.
add_custom_command(OUTPUT ${MORVANE_WINEPREFIX}/.morvane-ready
  COMMAND ${MORVANE_WINE_WRAPPER} --init
  COMMENT "Creating the Wine prefix for the Windows tests")
add_custom_target(morvane_wineprefix ALL DEPENDS ${MORVANE_WINEPREFIX}/.morvane-ready)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MORVANE_WINE_WRAPPER})

# Test discovery runs the program; do it when CTest starts rather than after
# every link, so that building does not need Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
