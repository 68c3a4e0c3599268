#pragma once

#include <vector>

#include "IGraphics.h"

namespace iplug {

// The editor's graphics on Windows: a child HWND of the host's window,
// drawn with GDI from the software back buffer. The window's own timer
// (WM_TIMER at the frame rate) runs IGraphics::OnFrameTimer and invalidates
// what changed; WM_PAINT copies those regions to the screen. Opened with a
// null parent it makes no window and draws off screen only.
//
// UI thread only (the thread that opened the window).
class IGraphicsWin final : public IGraphics
{
public:
  IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.f);
  ~IGraphicsWin() override;

  // The child window, or null.
  void* GetWindowHandle() const { return mHWND; }

  // Window procedure body; UI thread.
  intptr_t HandleMessage(void* hwnd, unsigned msg, uintptr_t wParam, intptr_t lParam);

  // The window's DPI over 96: GetDpiForWindow where the system has it,
  // otherwise the device context's LOGPIXELSX (the screen's while no window
  // is open). UI thread.
  float PlatformDisplayScale() const override;

protected:
  // UI thread.
  void* PlatformOpenWindow(void* parent) override;
  void PlatformCloseWindow() override;
  void PlatformPresent(const std::vector<IRECT>& regions) override;
  void PlatformWindowSizeChanged() override;
  void PlatformSetCursor(ECursor cursor) override;

private:
  void Paint();
  // Ends a drag whose release this window will not see, as a release at the
  // last pointer position would: the control closes the host's edit gesture.
  void EndDrag();

  void* mHWND = nullptr;
  std::vector<uint8_t> mBGRA; // the back buffer as a top-down 32-bit DIB
  float mLastX = 0.f;         // last pointer position in units, for drag deltas
  float mLastY = 0.f;
  bool mButtonDown = false;
  bool mTrackingLeave = false;
};

} // namespace iplug
