# The VST3 wrapper (included by framework/CMakeLists.txt). Every
# framework/IPlugVST3*.cpp belongs to it, the editor view included.
if(TARGET morvane_sdk_vst3)
  file(GLOB MORVANE_FRAMEWORK_VST3_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/IPlugVST3*.cpp)
  add_library(morvane_framework_vst3 STATIC ${MORVANE_FRAMEWORK_VST3_SOURCES})
  target_include_directories(morvane_framework_vst3 PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_compile_definitions(morvane_framework_vst3 PUBLIC MORVANE_API_VST3)
  target_link_libraries(morvane_framework_vst3 PUBLIC morvane_framework_core morvane_sdk_vst3)
  # Libraries the editor needs (graphics, resources, X11); other parts of the
  # build append to this list before this file is included.
  if(MORVANE_VST3_EXTRA_LIBS)
    target_link_libraries(morvane_framework_vst3 PUBLIC ${MORVANE_VST3_EXTRA_LIBS})
  endif()
  morvane_warnings(morvane_framework_vst3)
endif()
