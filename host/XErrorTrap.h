#pragma once
// While an XErrorTrap lives, X protocol errors no longer end the program in
// Xlib's default handler (which prints and exits on the first one): the
// first error is noted and can be reported as a clear message. A lost
// connection to the display cannot be survived; it ends the program with a
// message of its own instead of Xlib's. Xlib's handlers are process-wide, so
// the errors of every connection (the plug-in's own as well) are caught, and
// only one trap may live at a time. The earlier handlers come back when the
// trap ends.

#include <X11/Xlib.h>

#include <string>

namespace morvane::host {

class XErrorTrap final {
 public:
  XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;
  ~XErrorTrap();

  // The first error so far, as "X error BadMatch (...) (request 73)"; empty
  // when there was none. Errors arrive asynchronously: call XSync first.
  const std::string& Error() const;

 private:
  XErrorHandler mError;
  XIOErrorHandler mIOError;
};

}  // namespace morvane::host
