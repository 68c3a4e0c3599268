// The editor of the Windows Morvane.vst3 opened the way a Windows host opens
// it: a view created under the name "editor", attached to the host's HWND.
// Its child window, drawn through GDI, is read back and compared with the
// reference drawing of the Linux build; mouse input reaches the switch and the
// corner handle. Needs an X display for Wine (Xvfb in the test script); skipped
// without one.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "PluginInstance.h"
#include "vst3/PlugView.h"

using namespace Steinberg;

namespace {

constexpr int kBypassParam = 8;   // kBypass: 1 engaged (the default), 0 dry
constexpr float kOpeningScale = 1.2f;

struct Picture
{
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

// What the window shows, read back through its device context.
Picture Capture(HWND window)
{
  Picture p;
  RECT client{};
  GetClientRect(window, &client);
  p.width = client.right - client.left;
  p.height = client.bottom - client.top;
  if (p.width <= 0 || p.height <= 0)
    return p;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = p.width;
  info.bmiHeader.biHeight = -p.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC windowDC = GetDC(window);
  HDC memDC = CreateCompatibleDC(windowDC);
  HBITMAP dib = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memDC, dib);
  BitBlt(memDC, 0, 0, p.width, p.height, windowDC, 0, 0, SRCCOPY);
  GdiFlush();
  p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
  const auto* src = static_cast<const unsigned char*>(bits);
  for (size_t i = 0; i < p.rgba.size(); i += 4)
  {
    p.rgba[i + 0] = src[i + 2];
    p.rgba[i + 1] = src[i + 1];
    p.rgba[i + 2] = src[i + 0];
    p.rgba[i + 3] = 255;
  }
  SelectObject(memDC, old);
  DeleteObject(dib);
  DeleteDC(memDC);
  ReleaseDC(window, windowDC);
  return p;
}

// Handles every message waiting for this thread (the editor's painting among
// them); never waits.
void DrainMessages()
{
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
  {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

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
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
      GTEST_SKIP() << "no X display for Wine's windows";
    const std::string path = MORVANE_TEST_VST3_MODULE;
    mModule = LoadLibraryW(std::wstring(path.begin(), path.end()).c_str());
    ASSERT_NE(mModule, nullptr);
    auto initDll = reinterpret_cast<bool (*)()>(reinterpret_cast<void*>(GetProcAddress(mModule, "InitDll")));
    mExitDll = reinterpret_cast<bool (*)()>(reinterpret_cast<void*>(GetProcAddress(mModule, "ExitDll")));
    auto getFactory = reinterpret_cast<IPluginFactory*(PLUGIN_API*)()>(
      reinterpret_cast<void*>(GetProcAddress(mModule, "GetPluginFactory")));
    ASSERT_TRUE(initDll && mExitDll && getFactory && initDll());
    mFactory = getFactory();
    ASSERT_NE(mFactory, nullptr);
    std::string error;
    ASSERT_TRUE(mPlugin.Create(*mFactory, error)) << error;

    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MorvaneTestHostFrame";
    RegisterClassW(&wc);
    mHost = CreateWindowExW(0, wc.lpszClassName, L"Morvane", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 600, nullptr, nullptr,
                            wc.hInstance, nullptr);
    ASSERT_NE(mHost, nullptr) << "no host window";
    DrainMessages();
  }

  void TearDown() override
  {
    if (mView)
    {
      mView->removed();
      mView->release();
    }
    if (mHost)
      DestroyWindow(mHost);
    mPlugin.Destroy();
    if (mFactory)
      mFactory->release();
    if (mExitDll)
      mExitDll();
    if (mModule)
      FreeLibrary(mModule);
  }

  // Creates the view, attaches it to the host window and returns the
  // editor's child window after its first painting.
  HWND Open()
  {
    mView = mPlugin.Controller()->createView("editor");
    if (!mView || mView->attached(mHost, kPlatformTypeHWND) != kResultOk)
      return nullptr;
    HWND child = GetWindow(mHost, GW_CHILD);
    if (child)
    {
      UpdateWindow(child); // paints now: WM_PAINT is sent, not queued
      DrainMessages();
    }
    return child;
  }

  HMODULE mModule = nullptr;
  bool (*mExitDll)() = nullptr;
  IPluginFactory* mFactory = nullptr;
  morvane::host::PluginInstance mPlugin;
  IPlugView* mView = nullptr;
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
  EXPECT_NE(stbi_write_png(saved.c_str(), shown.width, shown.height, 4, shown.rgba.data(), shown.width * 4), 0)
    << "cannot save " << saved;

  int w = 0, h = 0, n = 0;
  unsigned char* reference = stbi_load(MORVANE_TEST_REFERENCE_PNG, &w, &h, &n, 4);
  ASSERT_NE(reference, nullptr) << "cannot read " << MORVANE_TEST_REFERENCE_PNG;
  ASSERT_EQ(w, shown.width);
  ASSERT_EQ(h, shown.height);
  // The reference shows the needle at meter value 0.5; a freshly opened
  // editor shows the stored meter value, so the needle's rectangle
  // (568, 165, 705, 252 units) is left out.
  const int nx0 = static_cast<int>(568 * kOpeningScale), nx1 = static_cast<int>(705 * kOpeningScale) + 1;
  const int ny0 = static_cast<int>(165 * kOpeningScale), ny1 = static_cast<int>(252 * kOpeningScale) + 1;
  long compared = 0, differing = 0;
  int worst = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
    {
      if (x >= nx0 && x < nx1 && y >= ny0 && y < ny1)
        continue;
      ++compared;
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(static_cast<int>(shown.rgba[i + c]) - static_cast<int>(reference[i + c])));
      worst = std::max(worst, d);
      if (d > 2)
        ++differing;
    }
  stbi_image_free(reference);
  // The same tolerance as the off-screen picture test: rounding of at most 2
  // per channel, and no more than 0.1 % of the pixels beyond it.
  EXPECT_LE(differing, compared / 1000) << "the window differs from " << MORVANE_TEST_REFERENCE_PNG << " (largest "
                                        << worst << "); see " << saved;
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
