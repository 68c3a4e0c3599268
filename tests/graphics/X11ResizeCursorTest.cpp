// The resize handle's cursor on Linux, under a virtual X server: the cursor
// theme's diagonal sizing cursor, found under any of its names, and the core
// cursor font only where the theme has none. The themes are made here, in a
// folder of the test's own, so the result does not depend on the machine.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "X11ResizeCursor.h"

// After gtest: Xlib's macros (None, Bool) would break its declarations.
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

// Writes a one-image cursor file.
bool WriteCursorFile(const fs::path& file)
{
  XcursorImages* images = XcursorImagesCreate(1);
  XcursorImage* image = XcursorImageCreate(8, 8);
  if (images == nullptr || image == nullptr)
    return false;
  for (int i = 0; i < 64; ++i)
    image->pixels[i] = 0xFF000000u | static_cast<XcursorPixel>(i);
  image->xhot = 4;
  image->yhot = 4;
  images->images[0] = image;
  images->nimage = 1;
  const bool saved = XcursorFilenameSaveImages(file.c_str(), images) != 0;
  XcursorImagesDestroy(images);
  return saved;
}

} // namespace

TEST(X11ResizeCursor, TakesTheThemesDiagonalCursorAndFallsBackToTheCoreFont)
{
  // Before libXcursor reads its search path, which it keeps from then on.
  const fs::path root = fs::temp_directory_path() / ("morvane-cursor-themes-" + std::to_string(::getpid()));
  fs::create_directories(root / "diagonal" / "cursors");
  fs::create_directories(root / "without" / "cursors");
  ASSERT_TRUE(WriteCursorFile(root / "diagonal" / "cursors" / "size_fdiag"));
  ASSERT_TRUE(WriteCursorFile(root / "without" / "cursors" / "bottom_right_corner"));
  ::setenv("XCURSOR_PATH", root.c_str(), 1);

  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr) << "no X display";

  XcursorSetTheme(display, "diagonal");
  const iplug::X11ResizeCursor themed = iplug::LoadResizeCursor(display);
  EXPECT_NE(themed.cursor, 0u);
  ASSERT_NE(themed.themeName, nullptr) << "a theme with the diagonal cursor must supply it";
  EXPECT_STREQ(themed.themeName, "size_fdiag") << "found under its second name";

  XcursorSetTheme(display, "without");
  const iplug::X11ResizeCursor core = iplug::LoadResizeCursor(display);
  EXPECT_NE(core.cursor, 0u) << "the core cursor font always has a cursor";
  EXPECT_EQ(core.themeName, nullptr) << "a theme without the diagonal cursor falls back to the core font";

  XFreeCursor(display, themed.cursor);
  XFreeCursor(display, core.cursor);
  XCloseDisplay(display);
  fs::remove_all(root);
}
