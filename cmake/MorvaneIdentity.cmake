# morvane_read_identity(): reads the text values of plugin/MorvaneIdentity.h,
# the one place the product's identity is written, into MORVANE_IDENTITY_<Name>
# variables of the caller (kPluginName gives MORVANE_IDENTITY_PluginName), and
# sets MORVANE_IDENTITY_FileVersionCommas, the file version as the four
# comma-separated numbers of a Windows version resource. Editing the header
# re-runs CMake.
function(morvane_read_identity)
  set(header ${PROJECT_SOURCE_DIR}/plugin/MorvaneIdentity.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(STRINGS ${header} lines REGEX "^constexpr char k[A-Za-z0-9]+\\[\\] = \"[^\"]*\"")
  foreach(line IN LISTS lines)
    if(line MATCHES "^constexpr char k([A-Za-z0-9]+)\\[\\] = \"([^\"]*)\"")
      set(MORVANE_IDENTITY_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      set(MORVANE_IDENTITY_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endif()
  endforeach()
  foreach(name PluginName ProductName MfrName FileVersion)
    if(NOT DEFINED MORVANE_IDENTITY_${name})
      message(FATAL_ERROR "${header}: no text value k${name}")
    endif()
  endforeach()
  string(REPLACE "." "," commas "${MORVANE_IDENTITY_FileVersion}")
  set(MORVANE_IDENTITY_FileVersionCommas "${commas},0" PARENT_SCOPE)
endfunction()
