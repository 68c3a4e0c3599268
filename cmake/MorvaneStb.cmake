# stb (Debian's libstb-dev headers), compiled once: stb_image (PNG only),
# stb_image_write and stb_truetype in one static library, morvane_stb. Its
# include folder is a system folder for everything that links it, so stb's
# own warnings stay out of ours without pragma lists around the includes.
# Each folder that uses stb includes this file; the first one defines the
# target.
include_guard(GLOBAL)

find_path(MORVANE_STB_INCLUDE_DIR stb/stb_image_write.h PATHS /usr/include REQUIRED)

add_library(morvane_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb/StbImplementations.cpp)
target_include_directories(morvane_stb SYSTEM PUBLIC ${MORVANE_STB_INCLUDE_DIR})
set_target_properties(morvane_stb PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Under ThreadSanitizer the decoders and the rasteriser are left
# uninstrumented: they only touch memory of their own on the UI thread, and
# instrumented they multiply the time of every test that opens the editor.
if(MORVANE_SANITIZE STREQUAL "thread")
  target_compile_options(morvane_stb PRIVATE -fno-sanitize=thread)
endif()
