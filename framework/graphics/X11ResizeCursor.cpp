#include "X11ResizeCursor.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/cursorfont.h>

namespace iplug {

namespace {

// The names cursor themes give the north-west/south-east double arrow: the
// CSS name, the Qt name, the X name and its hash, in the order themes are
// likeliest to carry them.
constexpr const char* kDiagonalResizeNames[] = {"nwse-resize", "size_fdiag", "bd_double_arrow",
                                               "c7088f0f3e6c8088236ef8e1e3e70000"};

} // namespace

X11ResizeCursor LoadResizeCursor(Display* display)
{
  X11ResizeCursor result;
  if (display == nullptr)
    return result;
  for (const char* name : kDiagonalResizeNames)
  {
    result.cursor = XcursorLibraryLoadCursor(display, name);
    if (result.cursor != 0)
    {
      result.themeName = name;
      return result;
    }
  }
  result.cursor = XCreateFontCursor(display, XC_bottom_right_corner);
  return result;
}

} // namespace iplug
