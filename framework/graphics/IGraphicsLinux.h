#pragma once

#include <memory>

#include "IGraphics.h"

namespace iplug {

// The editor's graphics on Linux: an X11 child window inside the host's
// window, with its own display connection. Nothing here blocks or runs a
// loop of its own: the host's run loop calls ProcessEvents when the
// connection's descriptor (GetConnectionFD) is readable, and the frame timer
// (IGraphics::OnFrameTimer) at the frame rate. Opened with a null parent it
// makes no window and draws off screen only.
//
// UI thread only.
class IGraphicsLinux final : public IGraphics
{
public:
  IGraphicsLinux(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.f);
  ~IGraphicsLinux() override;

  // The X connection's file descriptor, or -1 when no window is open.
  int GetConnectionFD() const;
  // The child window's XID, or 0.
  unsigned long GetWindowID() const;
  // Handles every pending X event (pointer input, exposure); UI thread.
  void ProcessEvents();

protected:
  // UI thread.
  void* PlatformOpenWindow(void* parent) override;
  void PlatformCloseWindow() override;
  void PlatformPresent(const std::vector<IRECT>& regions) override;
  void PlatformWindowSizeChanged() override;
  void PlatformSetCursor(ECursor cursor) override;

private:
  struct X11Window;
  std::unique_ptr<X11Window> mX;
};

} // namespace iplug
