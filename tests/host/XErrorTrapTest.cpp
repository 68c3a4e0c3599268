// The X error trap of the editor picture, against a virtual X server: an
// error is noted and reported instead of ending the program, the first one
// counts, and the earlier handlers come back afterwards.

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>

#include "XErrorTrap.h"

using morvane::host::XErrorTrap;

namespace {

int gEarlierHandlerCalls = 0;
int EarlierHandler(Display*, XErrorEvent*) {
  ++gEarlierHandlerCalls;
  return 0;
}

TEST(XErrorTrap, NotesTheFirstErrorInsteadOfEndingTheProgram) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr) << "no X display: run under xvfb-run";
  XSetErrorHandler(EarlierHandler);
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 16, 16, 0, 0, 0);
  {
    const XErrorTrap trap;
    XSync(display, False);
    EXPECT_EQ(trap.Error(), "") << "no error yet";
    // The window was never mapped: the server cannot hand out its pixels.
    XImage* image = XGetImage(display, window, 0, 0, 16, 16, AllPlanes, ZPixmap);
    EXPECT_EQ(image, nullptr);
    XSync(display, False);
    EXPECT_NE(trap.Error().find("BadMatch"), std::string::npos) << trap.Error();
    EXPECT_NE(trap.Error().find("(request 73)"), std::string::npos) << "X_GetImage: " << trap.Error();
    // A later error of another kind does not replace the first.
    XMapWindow(display, 0x7FFFFF);  // no such window
    XSync(display, False);
    EXPECT_EQ(trap.Error().find("BadWindow"), std::string::npos) << trap.Error();
  }
  EXPECT_EQ(gEarlierHandlerCalls, 0) << "the trap took every error while it lived";
  XMapWindow(display, 0x7FFFFF);
  XSync(display, False);
  EXPECT_EQ(gEarlierHandlerCalls, 1) << "the earlier handler is back";
  {
    const XErrorTrap fresh;
    EXPECT_EQ(fresh.Error(), "") << "a new trap starts without the last one's error";
  }
  XSetErrorHandler(nullptr);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

}  // namespace
