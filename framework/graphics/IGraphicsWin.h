#pragma once

#include <memory>

#include "IGraphics.h"

namespace iplug {

// The editor's graphics on Windows: a child window (HWND) inside the host's
// window, drawn with GDI from the software renderer's back buffer. The
// window's own timer (SetTimer, at the frame rate) runs the frame timer;
// pointer input arrives as window messages through the host's message loop.
// Opened with a null parent it makes no window and draws off screen only.
//
// The window class is registered with the module's instance handle (the one
// stored with SetWinModuleHandle) while at least one editor window of this
// module exists, and unregistered with the last one, so that no class
// outlives the module's code.
//
// UI thread only.
class IGraphicsWin final : public IGraphics
{
public:
  IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.f);
  ~IGraphicsWin() override;

  // The child window (an HWND), or null when no window is open.
  void* GetWindow() const;

protected:
  // UI thread.
  void* PlatformOpenWindow(void* parent) override;
  void PlatformCloseWindow() override;
  void PlatformPresent(const std::vector<IRECT>& regions) override;
  void PlatformWindowSizeChanged() override;
  void PlatformSetCursor(ECursor cursor) override;

private:
  struct Win32Window;
  std::unique_ptr<Win32Window> mW;
};

} // namespace iplug
