// The editor of the Windows Morvane.vst3 opened the way a Windows host opens
// it: a view created under the name "editor", attached to the host's HWND.
// Its child window, drawn through GDI, is read back and compared with the
// reference drawing of the Linux build; mouse input reaches the switch and the
// corner handle. Needs an X display for Wine (Xvfb in the test script); skipped
// without one.

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "EditorWindowSupport.h"
#include "ModuleEditors.h"
#include "PluginInstance.h"
#include "vst3/PlugView.h"

using namespace Steinberg;
using morvane::wintest::Capture;
using morvane::wintest::DrainMessages;
using morvane::wintest::HostFrame;
using morvane::wintest::Picture;
using morvane::wintest::Vst3Editor;

namespace {

constexpr int kGainParam = 3;     // kGain
constexpr int kBypassParam = 8;   // kBypass: 1 engaged (the default), 0 dry
constexpr float kOpeningScale = 1.2f;

LPARAM PointAt(int x, int y)
{
  return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// The module, the plug-in instance created the way morvane-render creates it,
// and a visible top-level window standing in for the host's editor frame.
class EditorWindow : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!HostFrame::Available())
      GTEST_SKIP() << "no X display for Wine's windows";
    std::string error;
    ASSERT_TRUE(mEditor.Load(MORVANE_TEST_VST3_MODULE, true, error)) << error;

    mFrame = std::make_unique<HostFrame>();
    mHost = mFrame->Get();
    ASSERT_NE(mHost, nullptr) << "no host window";
  }

  void TearDown() override
  {
    mEditor.Close();
    mFrame.reset();
  }

  // Creates the view, attaches it to the host window and returns the
  // editor's child window after its first painting.
  HWND Open()
  {
    HWND child = mEditor.Attach(mHost);
    mView = mEditor.View();
    return child;
  }

  // Removes and releases the view.
  void Close()
  {
    mEditor.Close();
    mView = nullptr;
  }

  Vst3Editor mEditor;
  morvane::host::PluginInstance& mPlugin = mEditor.Plugin();
  IPlugView* mView = nullptr;
  std::unique_ptr<HostFrame> mFrame;
  HWND mHost = nullptr;
};

TEST_F(EditorWindow, OpensAsAChildOfTheHostWindowAtTheOpeningSize)
{
  IPlugView* view = mPlugin.Controller()->createView("editor");
  ASSERT_NE(view, nullptr) << "no view under the name \"editor\"";
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
  EXPECT_NE(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
  view->release();

  HWND child = Open();
  ASSERT_NE(child, nullptr) << "attached() made no child window";
  EXPECT_EQ(GetParent(child), mHost);
  RECT client{};
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 880) << "734 units at draw scale 1.2 on a 96 dpi display";
  EXPECT_EQ(client.bottom, 374) << "312 units at draw scale 1.2 on a 96 dpi display";
  ViewRect size{};
  ASSERT_EQ(mView->getSize(&size), kResultOk);
  EXPECT_EQ(size.getWidth(), 880);
  EXPECT_EQ(size.getHeight(), 374);
}

TEST_F(EditorWindow, ShowsTheReferenceDrawing)
{
  HWND child = Open();
  ASSERT_NE(child, nullptr);
  const Picture shown = Capture(child);
  ASSERT_EQ(shown.width, 880);
  ASSERT_EQ(shown.height, 374);
  const std::string saved = std::string(MORVANE_TEST_OUTPUT_DIR) + "/editor-windows-1.2.png";
  const long differing =
    morvane::wintest::PixelsUnlikeReference(shown, MORVANE_TEST_REFERENCE_PNG, kOpeningScale, saved);
  ASSERT_GE(differing, 0) << "cannot read " << MORVANE_TEST_REFERENCE_PNG << " or its size differs";
  // The same tolerance as the off-screen picture test: rounding of at most 2
  // per channel, and no more than 0.1 % of the pixels beyond it.
  EXPECT_LE(differing, static_cast<long>(shown.width) * shown.height / 1000)
    << "the window differs from " << MORVANE_TEST_REFERENCE_PNG << "; see " << saved;
}

TEST_F(EditorWindow, ClickOnTheSwitchSetsBypassToDryAndBack)
{
  HWND child = Open();
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(mPlugin.Controller()->getParamNormalized(kBypassParam), 1.0);
  // The switch covers 331, 194 to 400, 263 units; its centre in pixels.
  const int x = static_cast<int>((331 + 34) * kOpeningScale), y = static_cast<int>((194 + 34) * kOpeningScale);
  for (double expected : {0.0, 1.0})
  {
    SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(x, y));
    SendMessageW(child, WM_LBUTTONUP, 0, PointAt(x, y));
    DrainMessages();
    EXPECT_EQ(mPlugin.Controller()->getParamNormalized(kBypassParam), expected) << "switch click";
  }
}

TEST_F(EditorWindow, FastDoubleClickOnTheSwitchTogglesItTwice)
{
  HWND child = Open();
  ASSERT_NE(child, nullptr);
  const int x = static_cast<int>((331 + 34) * kOpeningScale), y = static_cast<int>((194 + 34) * kOpeningScale);
  // What Windows delivers for two quick presses: to a window whose class asks
  // for double clicks, the second press comes as WM_LBUTTONDBLCLK.
  const bool classWantsDoubleClicks = (GetClassLongPtrW(child, GCL_STYLE) & CS_DBLCLKS) != 0;
  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(x, y));
  SendMessageW(child, WM_LBUTTONUP, 0, PointAt(x, y));
  SendMessageW(child, classWantsDoubleClicks ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, PointAt(x, y));
  SendMessageW(child, WM_LBUTTONUP, 0, PointAt(x, y));
  DrainMessages();
  EXPECT_EQ(mPlugin.Controller()->getParamNormalized(kBypassParam), 1.0)
    << "two clicks must toggle the switch twice (the second one was lost)";
}

// A knob drag whose release never reaches the editor: a host dialog or
// Alt-Tab takes the mouse capture, or the release lands elsewhere. The drag
// ends at once, a later move without the button leaves the knob alone, and
// every edit gesture opened with the host is closed.
TEST_F(EditorWindow, AKnobDragWhoseReleaseIsLostEndsAndClosesTheHostsGesture)
{
  for (const bool captureTaken : {true, false})
  {
    SCOPED_TRACE(captureTaken ? "another window took the capture" : "a move without the button");
    HWND child = Open();
    ASSERT_NE(child, nullptr);
    mPlugin.Handler().ClearEdits();
    // Gain knob centre at 1.2; 39 pixels up is 32.5 units: 0.125 at gearing 4.
    const int x = static_cast<int>(93.5 * kOpeningScale), y = static_cast<int>(234.5 * kOpeningScale);
    const double before = mPlugin.Controller()->getParamNormalized(kGainParam);
    SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(x, y));
    EXPECT_EQ(GetCapture(), child) << "the press captures the mouse";
    SendMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, PointAt(x, y - 39));
    const double dragged = mPlugin.Controller()->getParamNormalized(kGainParam);
    ASSERT_NEAR(dragged, before + 0.125, 1e-6) << "the drag itself";

    // Edit gestures on the gain that the host was told of and not yet told the end of.
    auto openGestures = [this] {
      int open = 0;
      for (const auto& edit : mPlugin.Handler().Edits())
        if (edit.id == kGainParam)
          open += edit.kind == morvane::host::ComponentHandler::Edit::kBegin ? 1
                  : edit.kind == morvane::host::ComponentHandler::Edit::kEnd ? -1
                                                                              : 0;
      return open;
    };
    ASSERT_EQ(openGestures(), 1) << "the press opens one edit gesture";
    if (captureTaken)
    {
      SetCapture(mHost);
      EXPECT_EQ(openGestures(), 0) << "losing the capture did not end the drag";
    }
    SendMessageW(child, WM_MOUSEMOVE, 0, PointAt(x, y - 78));
    DrainMessages();
    EXPECT_EQ(mPlugin.Controller()->getParamNormalized(kGainParam), dragged)
      << "the move without the button still dragged the knob";
    EXPECT_NE(GetCapture(), child) << "the editor still holds the mouse";
    EXPECT_EQ(openGestures(), 0) << "an edit gesture was left open with the host";

    ReleaseCapture();
    Close();
  }
}

TEST_F(EditorWindow, DraggingTheCornerHandleRescalesTheWindow)
{
  HWND child = Open();
  ASSERT_NE(child, nullptr);
  // Inside the 20-pixel handle at the bottom-right corner, dragged right and
  // down by 120 pixels: a larger draw scale, never above 2.4 (1762 x 749).
  SendMessageW(child, WM_MOUSEMOVE, 0, PointAt(875, 369));
  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(875, 369));
  SendMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, PointAt(995, 489));
  SendMessageW(child, WM_LBUTTONUP, 0, PointAt(995, 489));
  DrainMessages();
  RECT client{};
  GetClientRect(child, &client);
  EXPECT_GT(client.right, 880) << "the handle drag did not enlarge the editor";
  EXPECT_LE(client.right, 1762);
  ViewRect size{};
  ASSERT_EQ(mView->getSize(&size), kResultOk);
  EXPECT_EQ(size.getWidth(), client.right) << "the view reports the window's new size";
}

} // namespace
