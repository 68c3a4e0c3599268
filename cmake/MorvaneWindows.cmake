# Windows settings for the targets the layers define; included by the
# top-level CMakeLists.txt after every layer, when building for Windows.
#
# - the two modules get their bundle paths, export lists, the resource script
#   (bitmaps, font, version resource, standalone-application resources) and a
#   statically linked run-time; the AAX module is code-signed;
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
# On Windows the bitmaps, the font, the version resource and the resources of
# a standalone application reach each module through the resource script, compiled once to a COFF object and carried by
# the resources library to everything that links it (the two modules and the
# test programs, which look the pictures up in their own executable).
# windres does not track the files a script names, hence the explicit list.
if(TARGET morvane_resources AND MORVANE_RESOURCES_RC)
  set(_res_obj ${CMAKE_BINARY_DIR}/resources/MorvaneResources.rc.o)
  set(_res_inputs ${MORVANE_RESOURCES_RC} ${MORVANE_FONT_FILE} ${MORVANE_ICON_FILE})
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
# The AAX module is linked into signing/linked/ and reaches its bundle signed
# (code signing, below).
if(TARGET morvane_aax_module)
  morvane_windows_module(morvane_aax_module ${CMAKE_BINARY_DIR}/signing/linked Morvane.aaxplugin
    ACFStartup ACFShutdown ACFRegisterPlugin ACFRegisterComponent ACFGetClassFactory ACFCanUnloadNow
    ACFGetSDKVersion)
  set(MORVANE_AAX_UNSIGNED_PATH ${CMAKE_BINARY_DIR}/signing/linked/Morvane.aaxplugin
      CACHE INTERNAL "The AAX module as linked, before signing")
  set(MORVANE_AAX_MODULE_PATH ${MORVANE_AAX_BUNDLE_DIR}/Contents/x64/Morvane.aaxplugin
      CACHE INTERNAL "Path of the built AAX module")
endif()

# --- code signing of the AAX module ------------------------------------------------
# Every Windows build signs Morvane.aaxplugin (osslsigncode, Debian's package):
# a SHA-256 signature and a SHA-512 one nested in it. The settings name files,
# never secrets; each defaults to the environment variable of the same name:
#   MORVANE_SIGN_CERT, MORVANE_SIGN_KEY  the vendor's certificate (chain) and
#       key; empty: a throwaway self-signed test certificate made in the build
#       folder (signing/), trusted by nobody
#   MORVANE_SIGN_KEY_PASSWORD_FILE  a file holding the key's password; without
#       it the environment variable MORVANE_SIGN_KEY_PASSWORD is read when the
#       build signs (never stored in the cache or on a command line)
#   MORVANE_SIGN_VERIFY_CA  what the test run verifies the signature against;
#       empty: the signing certificate itself
if(TARGET morvane_aax_module)
  find_program(MORVANE_OSSLSIGNCODE osslsigncode)
  find_program(MORVANE_OPENSSL openssl)
  if(NOT MORVANE_OSSLSIGNCODE OR NOT MORVANE_OPENSSL)
    message(FATAL_ERROR "The Windows build signs the AAX module: osslsigncode and openssl are needed "
                        "(apt-get install osslsigncode openssl)")
  endif()
  set(MORVANE_SIGN_CERT "$ENV{MORVANE_SIGN_CERT}" CACHE FILEPATH "Code-signing certificate (empty: test certificate)")
  set(MORVANE_SIGN_KEY "$ENV{MORVANE_SIGN_KEY}" CACHE FILEPATH "Private key of the code-signing certificate")
  set(MORVANE_SIGN_KEY_PASSWORD_FILE "$ENV{MORVANE_SIGN_KEY_PASSWORD_FILE}" CACHE FILEPATH
      "File holding the key's password (empty: MORVANE_SIGN_KEY_PASSWORD from the environment, if set)")
  set(MORVANE_SIGN_VERIFY_CA "$ENV{MORVANE_SIGN_VERIFY_CA}" CACHE FILEPATH
      "Certificates the test run verifies the signature against (empty: the signing certificate)")
  set(_sign_dir ${CMAKE_BINARY_DIR}/signing)
  if(MORVANE_SIGN_CERT)
    set(_sign_cert ${MORVANE_SIGN_CERT})
  else()
    set(_sign_cert ${_sign_dir}/morvane-test-signing.crt)
  endif()
  if(MORVANE_SIGN_VERIFY_CA)
    set(MORVANE_SIGN_CA_FILE ${MORVANE_SIGN_VERIFY_CA} CACHE INTERNAL "Certificates the signature is verified against")
  else()
    set(MORVANE_SIGN_CA_FILE ${_sign_cert} CACHE INTERNAL "Certificates the signature is verified against")
  endif()
  add_custom_command(OUTPUT ${MORVANE_AAX_MODULE_PATH}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MORVANE_AAX_BUNDLE_DIR}/Contents/x64
    COMMAND ${CMAKE_COMMAND} -DOSSLSIGNCODE=${MORVANE_OSSLSIGNCODE} -DOPENSSL=${MORVANE_OPENSSL}
            -DINPUT=$<TARGET_FILE:morvane_aax_module> -DOUTPUT=${MORVANE_AAX_MODULE_PATH}
            -DTEST_CERT_DIR=${_sign_dir} -DCERT=${MORVANE_SIGN_CERT} -DKEY=${MORVANE_SIGN_KEY}
            -DPASSWORD_FILE=${MORVANE_SIGN_KEY_PASSWORD_FILE} -DDESCRIPTION=Morvane
            -P ${MORVANE_SOURCE_ROOT}/cmake/MorvaneSignModule.cmake
    DEPENDS morvane_aax_module $<TARGET_FILE:morvane_aax_module> ${MORVANE_SOURCE_ROOT}/cmake/MorvaneSignModule.cmake
    COMMENT "Code-signing Morvane.aaxplugin"
    VERBATIM)
  add_custom_target(morvane_aax_signed ALL DEPENDS ${MORVANE_AAX_MODULE_PATH})
  # Whatever loads the AAX module loads the signed one; the test folders are
  # added after this file, so their programs get the dependency at the end.
  function(_morvane_needs_signed_aax)
    foreach(_consumer morvane_aax_module_tests morvane_aax_vst3_tests morvane-aax-host
                      morvane_windows_module_tests morvane_windows_editor_tests)
      if(TARGET ${_consumer})
        add_dependencies(${_consumer} morvane_aax_signed)
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER CALL _morvane_needs_signed_aax)
  unset(_sign_dir)
  unset(_sign_cert)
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
