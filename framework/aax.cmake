# The framework's AAX wrapper: IPlugAAX, its component description and
# processing callback (AAX_CIPlugParameters) and its editor object
# (AAX_CEffectGUI_IPLUG). Needs the AAX SDK stand-in.
if(TARGET morvane_sdk_aax)
  add_library(morvane_framework_aax STATIC
    ${CMAKE_CURRENT_LIST_DIR}/IPlugAAX.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IPlugAAXGUI.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IPlugAAXParameters.cpp)
  target_include_directories(morvane_framework_aax PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_compile_definitions(morvane_framework_aax PRIVATE MORVANE_API_AAX)
  target_link_libraries(morvane_framework_aax PUBLIC morvane_framework_core morvane_sdk_aax)
  morvane_warnings(morvane_framework_aax)
endif()
