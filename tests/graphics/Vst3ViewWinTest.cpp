// The VST3 editor view on Windows: a child HWND of the host's window, driven
// by its own messages and timer. Skipped where no window can be made (Wine
// without a display).

#include <gtest/gtest.h>

#include <vector>

#include "Morvane.h"
#include "RunLoopFrame.h"
#include "Vst3ViewPlugin.h"
#include "graphics/IGraphics.h"
#include "vst3/EditController.h"
#include "vst3/PlugView.h"

#include <windows.h>
#undef LoadBitmap

using namespace Steinberg;

namespace {

using morvane::host::RunLoopFrame;
using viewtest::Plugin;

// Runs the thread's message loop for about `ms` milliseconds.
void Pump(int ms)
{
  // With 0 ms the loop below does not run at all, so no message is dispatched.
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  while (GetTickCount() < end)
  {
    MSG msg;
    // A null window filter takes messages for every window of this thread, which includes the
    // editor's child window and its timer.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}

class Vst3ViewWin : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // STATIC is a system class, so none has to be registered. WS_CLIPCHILDREN keeps the host's own
    // painting off the editor.
    host = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 900,
                           420, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!host)
      GTEST_SKIP() << "no window can be created here";
  }
  void TearDown() override
  {
    // TearDown runs after a skipped SetUp too, when there is no window to destroy.
    if (host)
      DestroyWindow(host);
  }
  HWND host = nullptr;
};

LPARAM At(int x, int y)
{
  // Mouse messages carry client coordinates, x in the low word and y in the high word.
  return MAKELPARAM(x, y);
}

} // namespace

TEST_F(Vst3ViewWin, AttachesAChildWindowThatDrawsTakesInputAndGoesAwayOnRemoved)
{
  Plugin p;
  RunLoopFrame frame;
  IPlugView* view = p.controller->createView("editor");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
  ViewRect size{};
  ASSERT_EQ(view->getSize(&size), kResultTrue);
  EXPECT_EQ(size.getWidth(), 880);
  EXPECT_EQ(size.getHeight(), 374);
  view->setFrame(&frame);
  ASSERT_EQ(view->attached(host, kPlatformTypeHWND), kResultOk);

  // The host window has no other children, so the first child found is the editor.
  HWND child = GetWindow(host, GW_CHILD);
  ASSERT_NE(child, nullptr) << "the editor is a child window of the host's";
  RECT rc{};
  GetClientRect(child, &rc);
  EXPECT_EQ(rc.right - rc.left, 880);
  EXPECT_EQ(rc.bottom - rc.top, 374);

  // The timer message arrives only while the thread pumps, so nothing is drawn before this.
  Pump(200);
  std::vector<iplug::IRECT> dirty;
  EXPECT_FALSE(p.wrapper->GetUI()->IsDirty(dirty)) << "the window's timer drew the editor";

  // Gain knob: 65 units up at 1.2 is 78 pixels.
  const int x = static_cast<int>(93.5 * 1.2), y = static_cast<int>(234.5 * 1.2);
  // SendMessageW to a window of the same thread calls its procedure directly, so each step is
  // finished on return and no waiting is needed. Unlike X, the flags give the buttons as they are
  // after the event: set on the press, 0 on the release.
  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  SendMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, At(x, y - 78));
  SendMessageW(child, WM_LBUTTONUP, 0, At(x, y - 78));
  EXPECT_NEAR(p.wrapper->GetParam(kGain)->GetNormalized(), 0.25, 1e-6) << "knob drag through window messages";

  // Corner handle to 1.25 times its position: scale 1.5, and the host is asked.
  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, At(878, 372));
  SendMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, At(1097, 465));
  SendMessageW(child, WM_LBUTTONUP, 0, At(1097, 465));
  ASSERT_FALSE(frame.Resizes().empty()) << "dragging the handle asks the host to resize";
  EXPECT_NEAR(p.wrapper->GetUI()->GetDrawScale(), 1.5f, 0.01f);
  GetClientRect(child, &rc);
  // The host frame's last request and the real child window must agree in width.
  EXPECT_EQ(rc.right - rc.left, frame.Resizes().back().getWidth()) << "the child window follows";
  // Lets the timer run at the new size before the view closes.
  Pump(50);

  view->setFrame(nullptr);
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_FALSE(IsWindow(child)) << "removed destroys the child window";
  EXPECT_EQ(p.wrapper->GetUI(), nullptr);
  view->release();
}

TEST_F(Vst3ViewWin, OpensAndClosesRepeatedly)
{
  Plugin p;
  for (int i = 0; i < 20; ++i)
  {
    RunLoopFrame frame;
    IPlugView* view = p.controller->createView("editor");
    view->setFrame(&frame);
    ASSERT_EQ(view->attached(host, kPlatformTypeHWND), kResultOk) << "opening " << i;
    // Passes 0 and 10 pump for 50 ms and can draw; the others close the editor without dispatching
    // anything from this loop.
    Pump(i % 10 == 0 ? 50 : 0);
    view->setFrame(nullptr);
    view->removed();
    view->release();
    // Checked on every pass, so the number in the message names the closing that failed.
    EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr) << "closing " << i << " left a window";
  }
}
