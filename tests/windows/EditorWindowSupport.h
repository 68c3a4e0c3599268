#pragma once
// What the Windows editor tests share: a visible top-level window standing in
// for the host's editor frame, the thread's message handling, reading a
// window's pixels back, and comparing them with the reference drawing of the
// Linux build. Needs an X display for Wine; HostFrame::Available() is false
// without one.

#include <windows.h>

#include <string>
#include <vector>

namespace morvane::wintest {

struct Picture
{
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

// What the window shows, read back through its device context.
Picture Capture(HWND window);

// Handles every message waiting for this thread (the editor's painting among
// them); never waits.
void DrainMessages();

// The editor's child window after its first painting, or null.
HWND PaintedChildOf(HWND parent);

// Pixels of `shown` that differ from the reference PNG by more than 2 in a
// channel, leaving out the needle's rectangle (the reference shows the meter
// at 0.5, a freshly opened editor the stored value). -1 when the reference
// cannot be read or its size differs; the picture is saved to `savedAs`.
long PixelsUnlikeReference(const Picture& shown, const char* referencePng, float drawScale,
                           const std::string& savedAs);

// Declares this process aware of each monitor's DPI, as a DAW is: without it
// the system shows the process 96 dots per inch whatever the display has.
void BecomeDpiAware();

class HostFrame
{
public:
  HostFrame();
  ~HostFrame();
  HostFrame(const HostFrame&) = delete;
  HostFrame& operator=(const HostFrame&) = delete;

  // False when there is no X display for Wine's windows.
  static bool Available();
  HWND Get() const { return mWindow; }

private:
  HWND mWindow = nullptr;
};

} // namespace morvane::wintest
