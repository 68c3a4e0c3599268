/*
 * Swaps Xlib's two error handlers for the trap's lifetime and keeps the first protocol error as
 * text in a file-wide string, because the handlers are plain functions that receive no pointer to
 * the trap.
 */
#include "XErrorTrap.h"

#include <cstdio>
#include <cstdlib>

namespace morvane::host {

namespace {

std::string gFirstError;

int NoteError(Display* display, XErrorEvent* event) {
  if (gFirstError.empty()) {
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    gFirstError = "X error " + std::string(text) + " (request " +
                  std::to_string(static_cast<int>(event->request_code)) + ")";
  }
  return 0;
}

// Xlib ends the program when this returns, so it does not.
int LostConnection(Display*) {
  std::fprintf(stderr, "editor capture: the connection to the X display was lost\n");
  std::_Exit(1);
}

}  // namespace

XErrorTrap::XErrorTrap() : mError(XSetErrorHandler(NoteError)), mIOError(XSetIOErrorHandler(LostConnection)) {
  // The string outlives each trap, so text from an earlier one is dropped here.
  gFirstError.clear();
}

XErrorTrap::~XErrorTrap() {
  XSetErrorHandler(mError);
  XSetIOErrorHandler(mIOError);
}

const std::string& XErrorTrap::Error() const { return gFirstError; }

}  // namespace morvane::host
