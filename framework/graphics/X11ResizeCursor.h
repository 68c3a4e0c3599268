#pragma once
// The cursor of the editor's resize handle on Linux: the diagonal
// north-west/south-east sizing cursor of the user's cursor theme, or the
// core cursor font's bottom-right corner where no theme offers one.

// Xlib's display, declared here so that this header brings none of Xlib's
// macros along.
struct _XDisplay;

namespace iplug {

struct X11ResizeCursor
{
  unsigned long cursor = 0; // an X Cursor; 0 when there is none
  // The theme's name of the cursor that was loaded; nullptr when it came
  // from the core cursor font.
  const char* themeName = nullptr;
};

// UI thread. The caller frees the cursor with XFreeCursor.
X11ResizeCursor LoadResizeCursor(_XDisplay* display);

} // namespace iplug
