#include "IGraphicsWin.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>

// The framework's module-handle variable: the module's instance handle,
// stored by the module's DLL entry point (the AAX module) and read when the
// editor's window class is registered if the graphics was given no handle.
HINSTANCE gHINSTANCE = nullptr;

namespace iplug {

namespace {

constexpr UINT_PTR kFrameTimerID = 1;
const wchar_t kWindowClassName[] = L"MorvaneEditorWindow";

// Editor windows of this module that exist now; the class is registered
// while this is above 0. UI thread only.
int gWindowCount = 0;

HINSTANCE ThisModule()
{
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

IMouseMod ModFromKeys(WPARAM keys, bool left)
{
  IMouseMod mod;
  mod.L = left;
  mod.R = (keys & MK_RBUTTON) != 0;
  mod.S = (keys & MK_SHIFT) != 0;
  mod.C = (keys & MK_CONTROL) != 0;
  mod.A = GetKeyState(VK_MENU) < 0;
  return mod;
}

} // namespace

struct IGraphicsWin::Win32Window
{
  HWND hwnd = nullptr;
  HINSTANCE instance = nullptr;
  // The window's picture: a top-down 32-bit DIB section (rows of B, G, R, x)
  // selected into a memory DC, filled from the back buffer region by region.
  HDC memDC = nullptr;
  HBITMAP dib = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  uint8_t* dibBits = nullptr;
  int dibW = 0;
  int dibH = 0;
  HCURSOR cursor = nullptr;
  float lastX = 0.f; // last pointer position in units, for drag deltas
  float lastY = 0.f;
  bool buttonDown = false;
  bool trackingLeave = false;

  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static IGraphicsWin* GraphicsOf(HWND hwnd)
  {
    return reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }

  void CreateSurface(int w, int h)
  {
    DestroySurface();
    if (w <= 0 || h <= 0)
      return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // negative: rows run top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    memDC = CreateCompatibleDC(screen);
    dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!memDC || !dib || !bits)
    {
      DestroySurface();
      return;
    }
    oldBitmap = SelectObject(memDC, dib);
    dibBits = static_cast<uint8_t*>(bits);
    dibW = w;
    dibH = h;
    std::fill(dibBits, dibBits + static_cast<size_t>(w) * static_cast<size_t>(h) * 4, uint8_t{0});
  }

  void DestroySurface()
  {
    if (memDC && oldBitmap)
      SelectObject(memDC, oldBitmap);
    if (dib)
      DeleteObject(dib);
    if (memDC)
      DeleteDC(memDC);
    memDC = nullptr;
    dib = nullptr;
    oldBitmap = nullptr;
    dibBits = nullptr;
    dibW = dibH = 0;
  }

  // Copies a pixel rectangle of the back buffer into the DIB. Returns the
  // rectangle clipped to both, empty when nothing is left.
  RECT CopyFromBackBuffer(const PixelBuffer& buffer, int x0, int y0, int x1, int y1)
  {
    RECT r{std::max(0, x0), std::max(0, y0), std::min({x1, dibW, buffer.Width()}),
           std::min({y1, dibH, buffer.Height()})};
    if (!dibBits || r.right <= r.left || r.bottom <= r.top)
      return RECT{0, 0, 0, 0};
    for (int y = r.top; y < r.bottom; ++y)
    {
      const uint8_t* src = buffer.Row(y) + static_cast<size_t>(r.left) * 4;
      uint8_t* dst = dibBits + (static_cast<size_t>(y) * static_cast<size_t>(dibW) + static_cast<size_t>(r.left)) * 4;
      for (int x = r.left; x < r.right; ++x, src += 4, dst += 4)
      {
        // The window is opaque: premultiplied colour over black is the colour itself.
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
        dst[3] = 0;
      }
    }
    return r;
  }
};

LRESULT CALLBACK IGraphicsWin::Win32Window::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (msg == WM_NCCREATE)
  {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  IGraphicsWin* g = GraphicsOf(hwnd);
  Win32Window* w = g ? g->mW.get() : nullptr;
  if (!g || !w || w->hwnd != hwnd)
    return DefWindowProcW(hwnd, msg, wParam, lParam);

  const auto pointerX = [&] { return static_cast<float>(GET_X_LPARAM(lParam)) / g->GetPixelsPerUnit(); };
  const auto pointerY = [&] { return static_cast<float>(GET_Y_LPARAM(lParam)) / g->GetPixelsPerUnit(); };

  switch (msg)
  {
    case WM_TIMER:
      if (wParam == kFrameTimerID)
      {
        g->OnFrameTimer();
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      return 1; // every pixel is painted from the back buffer
    case WM_PAINT:
    {
      // Bring the back buffer up to date first (never drawn yet, or changed
      // since the last frame).
      std::vector<IRECT> dirty;
      if (g->IsDirty(dirty))
        g->Draw(dirty);
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      const RECT r = w->CopyFromBackBuffer(g->GetBackBuffer(), ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right,
                                           ps.rcPaint.bottom);
      GdiFlush();
      if (r.right > r.left)
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, w->memDC, r.left, r.top, SRCCOPY);
      EndPaint(hwnd, &ps);
      if (!dirty.empty())
        g->PlatformPresent(dirty); // parts outside the paint rectangle
      return 0;
    }
    case WM_LBUTTONDOWN:
    {
      const float x = pointerX(), y = pointerY();
      SetCapture(hwnd);
      w->buttonDown = true;
      w->lastX = x;
      w->lastY = y;
      g->OnMouseDown(x, y, ModFromKeys(wParam, true));
      return 0;
    }
    case WM_LBUTTONUP:
      if (w->buttonDown)
      {
        w->buttonDown = false;
        ReleaseCapture();
        g->OnMouseUp(pointerX(), pointerY(), ModFromKeys(wParam, true));
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken away mid-drag (another window, a system dialog): the
      // gesture ends where the pointer was last seen.
      if (w->buttonDown)
      {
        w->buttonDown = false;
        g->OnMouseUp(w->lastX, w->lastY, IMouseMod{});
      }
      return 0;
    case WM_MOUSEMOVE:
    {
      if (!w->trackingLeave)
      {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = hwnd;
        w->trackingLeave = TrackMouseEvent(&track) != FALSE;
      }
      const float x = pointerX(), y = pointerY();
      if (w->buttonDown)
        g->OnMouseDrag(x, y, x - w->lastX, y - w->lastY, ModFromKeys(wParam, true));
      else
        g->OnMouseOver(x, y, ModFromKeys(wParam, false));
      // A drag may rescale the editor: keep deltas in the new units.
      if (Win32Window* still = g->mW.get())
      {
        still->lastX = pointerX();
        still->lastY = pointerY();
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      w->trackingLeave = false;
      if (!w->buttonDown)
        g->OnMouseOut();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT)
      {
        SetCursor(w->cursor);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

IGraphicsWin::IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
  : IGraphics(dlg, w, h, fps, scale)
{
}

IGraphicsWin::~IGraphicsWin()
{
  CloseWindow();
}

void* IGraphicsWin::GetWindow() const
{
  return mW ? mW->hwnd : nullptr;
}

void* IGraphicsWin::PlatformOpenWindow(void* parent)
{
  if (!parent || mW)
    return nullptr;
  auto w = std::make_unique<Win32Window>();
  w->instance = static_cast<HINSTANCE>(GetWinModuleHandle());
  if (!w->instance)
    w->instance = gHINSTANCE ? gHINSTANCE : ThisModule();
  w->cursor = LoadCursor(nullptr, IDC_ARROW);

  if (gWindowCount == 0)
  {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &Win32Window::WndProc;
    wc.hInstance = w->instance;
    wc.lpszClassName = kWindowClassName;
    // No background brush and no class cursor: WM_PAINT covers every pixel,
    // WM_SETCURSOR picks the cursor.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
      return nullptr;
  }

  // The display's scale: 1 at 96 dots per inch, 2 at 192.
  const auto parentWindow = static_cast<HWND>(parent);
  if (HDC dc = GetDC(parentWindow))
  {
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(parentWindow, dc);
    if (dpi > 0)
      SetScreenScale(static_cast<float>(dpi) / 96.f);
  }

  Win32Window* raw = w.get();
  mW = std::move(w);
  ++gWindowCount;
  raw->hwnd = CreateWindowExW(0, kWindowClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                              0, WindowWidth(), WindowHeight(), parentWindow, nullptr, raw->instance, this);
  if (!raw->hwnd)
  {
    PlatformCloseWindow();
    return nullptr;
  }
  raw->CreateSurface(WindowWidth(), WindowHeight());
  SetTimer(raw->hwnd, kFrameTimerID, static_cast<UINT>(std::max(1, 1000 / std::max(1, FPS()))), nullptr);
  return raw->hwnd;
}

void IGraphicsWin::PlatformCloseWindow()
{
  if (!mW)
    return;
  if (mW->hwnd)
  {
    KillTimer(mW->hwnd, kFrameTimerID);
    if (mW->buttonDown)
    {
      mW->buttonDown = false;
      ReleaseCapture();
    }
    // Messages sent while the window goes away find no graphics.
    SetWindowLongPtrW(mW->hwnd, GWLP_USERDATA, 0);
    DestroyWindow(mW->hwnd);
    mW->hwnd = nullptr;
  }
  mW->DestroySurface();
  const HINSTANCE instance = mW->instance;
  mW.reset();
  if (--gWindowCount == 0)
    UnregisterClassW(kWindowClassName, instance);
}

void IGraphicsWin::PlatformPresent(const std::vector<IRECT>& regions)
{
  if (!mW || !mW->hwnd || !mW->memDC)
    return;
  const PixelBuffer& buffer = GetBackBuffer();
  std::vector<RECT> copied;
  copied.reserve(regions.size());
  for (const IRECT& region : regions)
  {
    const RECT r = mW->CopyFromBackBuffer(buffer, static_cast<int>(region.L), static_cast<int>(region.T),
                                          static_cast<int>(region.R), static_cast<int>(region.B));
    if (r.right > r.left)
      copied.push_back(r);
  }
  if (copied.empty())
    return;
  GdiFlush();
  HDC dc = GetDC(mW->hwnd);
  for (const RECT& r : copied)
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mW->memDC, r.left, r.top, SRCCOPY);
  ReleaseDC(mW->hwnd, dc);
}

void IGraphicsWin::PlatformWindowSizeChanged()
{
  if (!mW || !mW->hwnd)
    return;
  const int w = WindowWidth(), h = WindowHeight();
  mW->CreateSurface(w, h);
  SetWindowPos(mW->hwnd, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(mW->hwnd, nullptr, FALSE);
}

void IGraphicsWin::PlatformSetCursor(ECursor cursor)
{
  if (!mW)
    return;
  mW->cursor = LoadCursor(nullptr, cursor == ECursor::SIZENWSE ? IDC_SIZENWSE : IDC_ARROW);
  SetCursor(mW->cursor);
}

} // namespace iplug
