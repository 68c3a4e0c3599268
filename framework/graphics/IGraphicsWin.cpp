#include "IGraphicsWin.h"

#include <windows.h>
#include <windowsx.h>
#undef LoadBitmap // winuser.h maps it to LoadBitmapA, which would rename IGraphics::LoadBitmap

#include <algorithm>
#include <atomic>

namespace iplug {

namespace {

const wchar_t kWindowClass[] = L"MorvaneEditorWindow";
constexpr UINT_PTR kFrameTimerId = 1;

// Windows of this class currently open; the class is registered while any is.
std::atomic<int> gOpenWindows{0};

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (msg == WM_NCCREATE)
  {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // CreateWindowExW delivers its last argument, the IGraphicsWin, in lpCreateParams. Kept in the
    // window's user data, it lets later messages find their object.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* graphics = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The pointer is null before WM_NCCREATE and again once PlatformCloseWindow has cleared it; such
  // messages get default handling.
  if (graphics)
    return static_cast<LRESULT>(graphics->HandleMessage(hwnd, msg, static_cast<uintptr_t>(wParam),
                                                         static_cast<intptr_t>(lParam)));
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

IMouseMod ModFromWParam(WPARAM wParam)
{
  IMouseMod mod;
  mod.L = (wParam & MK_LBUTTON) != 0;
  mod.R = (wParam & MK_RBUTTON) != 0;
  mod.S = (wParam & MK_SHIFT) != 0;
  mod.C = (wParam & MK_CONTROL) != 0;
  // Mouse messages carry no Alt bit in wParam. A negative key state means the key is down.
  mod.A = GetKeyState(VK_MENU) < 0;
  return mod;
}

} // namespace

IGraphicsWin::IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
  : IGraphics(dlg, w, h, fps, scale)
{
}

IGraphicsWin::~IGraphicsWin()
{
  // Closed here because virtual calls made from the base destructor no longer reach this class's
  // overrides.
  CloseWindow();
}

void* IGraphicsWin::PlatformOpenWindow(void* parent)
{
  if (!parent)
    return nullptr;
  // The window class belongs to the module whose handle the graphics was given.
  HINSTANCE module = static_cast<HINSTANCE>(GetWinModuleHandle());
  if (gOpenWindows.fetch_add(1) == 0)
  {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc);
  }
  HWND hwnd = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, WindowWidth(),
                              WindowHeight(), static_cast<HWND>(parent), nullptr, module, this);
  if (!hwnd)
  {
    if (gOpenWindows.fetch_sub(1) == 1)
      UnregisterClassW(kWindowClass, module);
    return nullptr;
  }
  mHWND = hwnd;
  const int fps = FPS() > 0 ? FPS() : 60;
  SetTimer(hwnd, kFrameTimerId, static_cast<UINT>(std::max(1, 1000 / fps)), nullptr);
  PlatformWindowSizeChanged();
  return hwnd;
}

void IGraphicsWin::PlatformCloseWindow()
{
  if (!mHWND)
    return;
  HWND hwnd = static_cast<HWND>(mHWND);
  KillTimer(hwnd, kFrameTimerId);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  DestroyWindow(hwnd);
  mHWND = nullptr;
  if (gOpenWindows.fetch_sub(1) == 1)
    UnregisterClassW(kWindowClass, static_cast<HINSTANCE>(GetWinModuleHandle()));
}

void IGraphicsWin::PlatformWindowSizeChanged()
{
  mBGRA.assign(static_cast<size_t>(WindowWidth()) * static_cast<size_t>(WindowHeight()) * 4, 0);
  if (!mHWND)
    return;
  SetWindowPos(static_cast<HWND>(mHWND), nullptr, 0, 0, WindowWidth(), WindowHeight(),
               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  InvalidateRect(static_cast<HWND>(mHWND), nullptr, FALSE);
}

void IGraphicsWin::PlatformPresent(const std::vector<IRECT>& regions)
{
  if (!mHWND)
    return;
  for (const IRECT& r : regions)
  {
    RECT rc{static_cast<LONG>(r.L), static_cast<LONG>(r.T), static_cast<LONG>(r.R), static_cast<LONG>(r.B)};
    InvalidateRect(static_cast<HWND>(mHWND), &rc, FALSE);
  }
}

void IGraphicsWin::PlatformSetCursor(ECursor cursor)
{
  SetCursor(LoadCursor(nullptr, cursor == ECursor::SIZENWSE ? IDC_SIZENWSE : IDC_ARROW));
}

float IGraphicsWin::PlatformDisplayScale() const
{
  // GetDpiForWindow exists from Windows 10 (1607) on; looked up at run time
  // so that the module still loads where it does not.
  using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowProc>(
    reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  HWND hwnd = static_cast<HWND>(mHWND);
  int dpi = 0;
  if (hwnd && getDpiForWindow)
    dpi = static_cast<int>(getDpiForWindow(hwnd));
  if (dpi <= 0)
  {
    if (HDC dc = GetDC(hwnd))
    {
      dpi = GetDeviceCaps(dc, LOGPIXELSX);
      ReleaseDC(hwnd, dc);
    }
  }
  return dpi > 0 ? static_cast<float>(dpi) / static_cast<float>(USER_DEFAULT_SCREEN_DPI) : 1.f;
}

void IGraphicsWin::Paint()
{
  HWND hwnd = static_cast<HWND>(mHWND);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // A region the back buffer has never drawn is drawn first.
  std::vector<IRECT> dirty;
  if (IsDirty(dirty))
    Draw(dirty);
  const PixelBuffer& buffer = GetBackBuffer();
  const int w = buffer.Width(), h = buffer.Height();
  if (w > 0 && h > 0 && mBGRA.size() == buffer.SizeInBytes())
  {
    const int x0 = std::max(0, static_cast<int>(ps.rcPaint.left)), x1 = std::min(w, static_cast<int>(ps.rcPaint.right));
    const int y0 = std::max(0, static_cast<int>(ps.rcPaint.top)), y1 = std::min(h, static_cast<int>(ps.rcPaint.bottom));
    for (int y = y0; y < y1; ++y)
    {
      const uint8_t* src = buffer.Row(y);
      uint8_t* dst = mBGRA.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
      for (int x = x0; x < x1; ++x)
      {
        dst[x * 4 + 0] = src[x * 4 + 2];
        dst[x * 4 + 1] = src[x * 4 + 1];
        dst[x * 4 + 2] = src[x * 4 + 0];
        dst[x * 4 + 3] = 255;
      }
    }
    if (x1 > x0 && y1 > y0)
    {
      // The call below names the whole picture, but the DC from BeginPaint is clipped to the
      // update region. Parts of mBGRA outside rcPaint may be older and do not reach the screen.
      BITMAPINFO bmi{};
      bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      bmi.bmiHeader.biWidth = w;
      bmi.bmiHeader.biHeight = -h; // top-down rows
      bmi.bmiHeader.biPlanes = 1;
      bmi.bmiHeader.biBitCount = 32;
      bmi.bmiHeader.biCompression = BI_RGB;
      // Bottom-up scan numbering: row y of a top-down DIB is scan h - 1 - y.
      SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0, static_cast<UINT>(h),
                        mBGRA.data(), &bmi, DIB_RGB_COLORS);
    }
  }
  EndPaint(hwnd, &ps);
}

void IGraphicsWin::EndDrag()
{
  mButtonDown = false;
  OnMouseUp(mLastX, mLastY, IMouseMod{});
}

intptr_t IGraphicsWin::HandleMessage(void* window, unsigned msg, uintptr_t wParamU, intptr_t lParamI)
{
  HWND hwnd = static_cast<HWND>(window);
  const auto wParam = static_cast<WPARAM>(wParamU);
  const auto lParam = static_cast<LPARAM>(lParamI);
  const float ppu = GetPixelsPerUnit();
  const float x = static_cast<float>(GET_X_LPARAM(lParam)) / ppu;
  const float y = static_cast<float>(GET_Y_LPARAM(lParam)) / ppu;
  switch (msg)
  {
    case WM_TIMER:
      if (wParam == kFrameTimerId)
        OnFrameTimer();
      return 0;
    case WM_PAINT:
      if (mHWND)
      {
        Paint();
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      return 1; // the back buffer covers the whole window
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: // the second press of a fast double click is a click too
      SetCapture(hwnd);
      mButtonDown = true;
      mLastX = x;
      mLastY = y;
      OnMouseDown(x, y, ModFromWParam(wParam));
      return 0;
    case WM_LBUTTONUP:
      if (mButtonDown)
      {
        mButtonDown = false;
        ReleaseCapture(); // sends WM_CAPTURECHANGED, which finds no drag any more
        OnMouseUp(x, y, ModFromWParam(wParam));
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse mid-drag (a host dialog, Alt-Tab): no
      // release will reach this window, so the drag ends here.
      if (mButtonDown && reinterpret_cast<HWND>(lParam) != hwnd)
        EndDrag();
      return 0;
    case WM_MOUSEMOVE:
    {
      if (!mTrackingLeave)
      {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
        mTrackingLeave = TrackMouseEvent(&tme) != 0;
      }
      // The button came up where this window did not see it: the move
      // itself says so, and the drag ends before the pointer hovers again.
      if (mButtonDown && (wParam & MK_LBUTTON) == 0)
      {
        EndDrag();
        ReleaseCapture();
      }
      if (mButtonDown)
        OnMouseDrag(x, y, x - mLastX, y - mLastY, ModFromWParam(wParam));
      else
        OnMouseOver(x, y, ModFromWParam(wParam));
      // A drag may rescale the editor: keep deltas in the new units.
      const float ppuAfter = GetPixelsPerUnit();
      mLastX = static_cast<float>(GET_X_LPARAM(lParam)) / ppuAfter;
      mLastY = static_cast<float>(GET_Y_LPARAM(lParam)) / ppuAfter;
      return 0;
    }
    case WM_MOUSELEAVE:
      mTrackingLeave = false;
      OnMouseOut();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT)
      {
        PlatformSetCursor(GetMouseCursor());
        return TRUE;
      }
      break;
    default:
      break;
  }
  return static_cast<intptr_t>(DefWindowProcW(hwnd, msg, wParam, lParam));
}

} // namespace iplug
