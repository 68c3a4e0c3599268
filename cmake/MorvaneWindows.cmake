# Windows settings for the targets the layers define; included by the
# top-level CMakeLists.txt after every layer, when building for Windows.
#
# - the two modules get their bundle paths, export lists, the resource script
#   (bitmaps, font, version resource) and a statically linked run-time;
# - the artwork is drawn by natively built tools, so that the pictures in the
#   Windows modules are the very bytes of the Linux build (the Windows maths
#   library rounds a few pixels of the knob strip differently);
# - the Windows-only checks in tests/windows.

get_filename_component(MORVANE_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)


# --- native build tools ----------------------------------------------------------
# The artwork generator and the embedding tool run at build time. Cross-built,
# they would run under Wine (CMake puts the emulator in front of them); instead
# the same sources are built for this machine in native-tools/, and each
# cross-built tool's emulator is a wrapper that runs its native twin.
if(TARGET morvane_artwork_generator OR TARGET morvane_embed_tool)
  include(ExternalProject)
  set(_native ${CMAKE_BINARY_DIR}/native-tools)
  set(_native_build_type ${CMAKE_BUILD_TYPE})
  if(NOT _native_build_type)
    set(_native_build_type RelWithDebInfo)
  endif()
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(_native_build $(MAKE) morvane_artwork_generator morvane_embed_tool) # shares make's job slots
  else()
    set(_native_build ${CMAKE_COMMAND} --build ${_native} --target morvane_artwork_generator morvane_embed_tool)
  endif()
  ExternalProject_Add(morvane_native_tools
    SOURCE_DIR ${MORVANE_SOURCE_ROOT}
    BINARY_DIR ${_native}
    CMAKE_ARGS -DMORVANE_LAYERS=resources -DMORVANE_BUILD_TESTS=OFF
               -DCMAKE_BUILD_TYPE=${_native_build_type} -DMORVANE_WERROR=${MORVANE_WERROR}
    BUILD_COMMAND ${_native_build}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${_native}/resources/morvane-artwork ${_native}/resources/morvane-embed)
  set(_runner ${CMAKE_BINARY_DIR}/morvane-native-tool.sh)
  file(CONFIGURE OUTPUT ${_runner} @ONLY CONTENT [=[#!/bin/sh
# Emulator of a cross-built build tool: runs the native build of the same tool.
# Usage: morvane-native-tool.sh <native program> <cross-built program> [arguments...]
native="$1"
shift 2
exec "$native" "$@"
]=])
  file(CHMOD ${_runner} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  foreach(_pair "morvane_artwork_generator;morvane-artwork" "morvane_embed_tool;morvane-embed")
    list(GET _pair 0 _tool)
    list(GET _pair 1 _file)
    if(TARGET ${_tool})
      set_target_properties(${_tool} PROPERTIES CROSSCOMPILING_EMULATOR "${_runner};${_native}/resources/${_file}")
      add_dependencies(${_tool} morvane_native_tools)
    endif()
  endforeach()
  unset(_native)
  unset(_runner)
endif()

# --- resources -------------------------------------------------------------------
# On Windows the bitmaps, the font and the version resource reach each module
# through the resource script, compiled once to a COFF object and carried by
# the resources library to everything that links it (the two modules and the
# test programs, which look the pictures up in their own executable).
# windres does not track the files a script names, hence the explicit list.
if(TARGET morvane_resources AND MORVANE_RESOURCES_RC)
  set(_res_obj ${CMAKE_BINARY_DIR}/resources/MorvaneResources.rc.o)
  set(_res_inputs ${MORVANE_RESOURCES_RC} ${MORVANE_FONT_FILE})
  foreach(_strip BG BUTTON ATTACK RELEASE RATIO KNOB NEEDLE)
    list(APPEND _res_inputs ${MORVANE_ARTWORK_DIR}/${_strip}.png)
  endforeach()
  set(_res_deps "")
  if(TARGET morvane_artwork)
    set(_res_deps morvane_artwork)
  endif()
  add_custom_command(OUTPUT ${_res_obj}
    COMMAND ${CMAKE_RC_COMPILER} -J rc -O coff -i ${MORVANE_RESOURCES_RC} -o ${_res_obj}
    DEPENDS ${_res_inputs} ${_res_deps}
    COMMENT "Compiling the Windows resource script"
    VERBATIM)
  add_custom_target(morvane_resources_rc DEPENDS ${_res_obj})
  add_dependencies(morvane_resources morvane_resources_rc)
  target_link_libraries(morvane_resources INTERFACE ${_res_obj})
  set(MORVANE_RESOURCES_OBJECT ${_res_obj} CACHE INTERNAL "Compiled Windows resource script")
  # Adding the script to a target a second time would link every resource
  # twice ("duplicate resource"): the helper of resources/CMakeLists.txt now
  # only makes sure the target links the library that carries them.
  function(morvane_windows_resources target)
    target_link_libraries(${target} PRIVATE morvane_resources)
  endfunction()
  unset(_res_obj)
  unset(_res_inputs)
  unset(_res_deps)
endif()

# --- the two modules -----------------------------------------------------------
# morvane_windows_module(<target> <folder> <file name> <export>...): the module
# file goes to <folder>/<file name>; its export table holds exactly the listed
# entry points (a .def file, and no automatic export of other symbols); the
# C++ run-time and winpthread are linked statically (the toolchain's -static),
# so only system DLLs are imported.
function(morvane_windows_module target folder file)
  set(_def ${CMAKE_BINARY_DIR}/${target}.def)
  set(_content "EXPORTS\n")
  foreach(_export ${ARGN})
    string(APPEND _content "  ${_export}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${_def} CONTENT "${_content}")
  get_filename_component(_name ${file} NAME_WE)
  get_filename_component(_ext ${file} EXT)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${_name}
    PREFIX ""
    SUFFIX ${_ext}
    LIBRARY_OUTPUT_DIRECTORY ${folder}
    RUNTIME_OUTPUT_DIRECTORY ${folder})
  target_sources(${target} PRIVATE ${_def})
  target_link_options(${target} PRIVATE -Wl,--exclude-all-symbols)
  target_link_libraries(${target} PRIVATE morvane_resources)
endfunction()

if(TARGET morvane_vst3)
  morvane_windows_module(morvane_vst3 ${MORVANE_VST3_BUNDLE}/Contents/x86_64-win Morvane.vst3
    GetPluginFactory InitDll ExitDll)
  set(MORVANE_VST3_MODULE_PATH ${MORVANE_VST3_BUNDLE}/Contents/x86_64-win/Morvane.vst3
      CACHE INTERNAL "Path of the built VST3 module file")
endif()
if(TARGET morvane_aax_module)
  morvane_windows_module(morvane_aax_module ${MORVANE_AAX_BUNDLE_DIR}/Contents/x64 Morvane.aaxplugin
    ACFStartup ACFShutdown ACFRegisterPlugin ACFRegisterComponent ACFGetClassFactory ACFCanUnloadNow
    ACFGetSDKVersion)
  set(MORVANE_AAX_MODULE_PATH ${MORVANE_AAX_BUNDLE_DIR}/Contents/x64/Morvane.aaxplugin
      CACHE INTERNAL "Path of the built AAX module")
endif()

# --- test discovery under Wine -------------------------------------------------------
# GoogleTest's discovery gives each listing 5 s; a Wine program that has to
# start the server first can take longer on a loaded machine. Every test folder
# is added after this file, so their gtest_discover_tests calls get a longer
# limit here (a limit given by the caller still wins, coming later).
if(CMAKE_CROSSCOMPILING AND COMMAND gtest_discover_tests)
  function(gtest_discover_tests target)
    _gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARGN})
  endfunction()
endif()

# --- Windows-only tests ------------------------------------------------------------
if(MORVANE_BUILD_TESTS)
  add_subdirectory(${MORVANE_SOURCE_ROOT}/tests/windows ${CMAKE_BINARY_DIR}/tests/windows)
endif()
