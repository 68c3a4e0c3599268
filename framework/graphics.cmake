# Graphics layer: software renderer, bitmaps, text, controls, IGraphics and
# the platform windows. Included by framework/CMakeLists.txt.
#
# The core's editor delegate opens, closes and feeds the graphics
# (IGEditorDelegateGraphics.cpp) while the controls talk back to the
# delegate, so the two static libraries name each other.

set(MORVANE_GRAPHICS_DIR ${CMAKE_CURRENT_LIST_DIR}/graphics)

add_library(morvane_graphics STATIC
  ${MORVANE_GRAPHICS_DIR}/BitmapSource.cpp
  ${MORVANE_GRAPHICS_DIR}/BubbleActions.cpp
  ${MORVANE_GRAPHICS_DIR}/EmbeddedResources.cpp
  ${MORVANE_GRAPHICS_DIR}/IBitmap.cpp
  ${MORVANE_GRAPHICS_DIR}/IBitmapBase.cpp
  ${MORVANE_GRAPHICS_DIR}/IBitmapControl.cpp
  ${MORVANE_GRAPHICS_DIR}/IBKnobControl.cpp
  ${MORVANE_GRAPHICS_DIR}/IBSwitchControl.cpp
  ${MORVANE_GRAPHICS_DIR}/IBubbleControl.cpp
  ${MORVANE_GRAPHICS_DIR}/IControl.cpp
  ${MORVANE_GRAPHICS_DIR}/ICornerResizerControl.cpp
  ${MORVANE_GRAPHICS_DIR}/IGraphics.cpp
  ${MORVANE_GRAPHICS_DIR}/IKnobControlBase.cpp
  ${MORVANE_GRAPHICS_DIR}/ISwitchControlBase.cpp
  ${MORVANE_GRAPHICS_DIR}/PixelBuffer.cpp
  ${MORVANE_GRAPHICS_DIR}/PNGCodec.cpp
  ${MORVANE_GRAPHICS_DIR}/SoftwareRenderer.cpp
  ${MORVANE_GRAPHICS_DIR}/TrueTypeFont.cpp
)
if(WIN32)
  target_sources(morvane_graphics PRIVATE ${MORVANE_GRAPHICS_DIR}/IGraphicsWin.cpp)
  target_link_libraries(morvane_graphics PUBLIC user32 gdi32)
else()
  find_package(X11 REQUIRED)
  if(NOT TARGET X11::Xcursor)
    message(FATAL_ERROR "libXcursor not found: the editor's resize handle takes its cursor from the cursor theme (apt-get install libxcursor-dev)")
  endif()
  target_sources(morvane_graphics PRIVATE ${MORVANE_GRAPHICS_DIR}/IGraphicsLinux.cpp ${MORVANE_GRAPHICS_DIR}/X11ResizeCursor.cpp)
  target_link_libraries(morvane_graphics PUBLIC X11::X11 X11::Xcursor ${CMAKE_DL_LIBS})
endif()
target_include_directories(morvane_graphics PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${MORVANE_GRAPHICS_DIR})
set_target_properties(morvane_graphics PROPERTIES POSITION_INDEPENDENT_CODE ON)
morvane_warnings(morvane_graphics)

# The embedded artwork and font. Without the resources layer an empty table
# stands in, and every bitmap is the empty bitmap.
if(TARGET morvane_resources)
  target_link_libraries(morvane_graphics PUBLIC morvane_resources)
else()
  add_library(morvane_graphics_no_resources STATIC ${MORVANE_GRAPHICS_DIR}/EmptyResourceTable.cpp)
  set_target_properties(morvane_graphics_no_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)
  morvane_warnings(morvane_graphics_no_resources)
  target_link_libraries(morvane_graphics PUBLIC morvane_graphics_no_resources)
endif()

target_link_libraries(morvane_graphics PUBLIC morvane_framework_core)
target_link_libraries(morvane_framework_core PUBLIC morvane_graphics)

# morvane-render's editor picture opens its own X11 window (host/EditorCapture.cpp).
if(NOT WIN32)
  set(MORVANE_RENDER_EXTRA_LIBS ${X11_X11_LIB} CACHE INTERNAL "Libraries morvane-render needs for the editor picture")
endif()

# Under ThreadSanitizer the single-threaded PNG and font decoders are left
# uninstrumented: they only touch memory of their own on the UI thread, and
# instrumented they multiply the time of every test that opens the editor.
if(MORVANE_SANITIZE STREQUAL "thread")
  set_source_files_properties(${MORVANE_GRAPHICS_DIR}/PNGCodec.cpp ${MORVANE_GRAPHICS_DIR}/TrueTypeFont.cpp
    TARGET_DIRECTORY morvane_graphics PROPERTIES COMPILE_OPTIONS "-fno-sanitize=thread")
endif()
