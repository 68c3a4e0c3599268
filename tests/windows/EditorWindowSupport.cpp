/*
 * Gives the editor tests a parent window, makes the child window an editor opens in it paint,
 * reads its pixels and counts those unlike a stored drawing. A HostFrame has to exist before an
 * editor attaches. PaintedChildOf then forces the first painting, without which Capture would read
 * an undrawn window, and the Picture goes on to PixelsUnlikeReference. BecomeDpiAware stands apart
 * and must run before the process creates a window.
 */
#include "EditorWindowSupport.h"

#include <algorithm>
#include <cstdlib>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace morvane::wintest {

Picture Capture(HWND window)
{
  Picture p;
  RECT client{};
  GetClientRect(window, &client);
  p.width = client.right - client.left;
  p.height = client.bottom - client.top;
  // An empty client area returns its size with no pixels.
  if (p.width <= 0 || p.height <= 0)
    return p;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = p.width;
  // A negative height stores the top row first, as a PNG does.
  info.bmiHeader.biHeight = -p.height;
  info.bmiHeader.biPlanes = 1;
  // Four bytes per pixel need no row padding, so one index serves source and copy.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC windowDC = GetDC(window);
  HDC memDC = CreateCompatibleDC(windowDC);
  HBITMAP dib = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memDC, dib);
  BitBlt(memDC, 0, 0, p.width, p.height, windowDC, 0, 0, SRCCOPY);
  // GDI may batch the copy; bits must not be read before it is carried out.
  GdiFlush();
  p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
  const auto* src = static_cast<const unsigned char*>(bits);
  for (size_t i = 0; i < p.rgba.size(); i += 4)
  {
    // The bitmap holds blue, green, red. Its fourth byte carries no alpha, so the picture is made
    // opaque.
    p.rgba[i + 0] = src[i + 2];
    p.rgba[i + 1] = src[i + 1];
    p.rgba[i + 2] = src[i + 0];
    p.rgba[i + 3] = 255;
  }
  // A bitmap cannot be deleted while it is selected into a device context.
  SelectObject(memDC, old);
  DeleteObject(dib);
  DeleteDC(memDC);
  ReleaseDC(window, windowDC);
  return p;
}

void DrainMessages()
{
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
  {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

HWND PaintedChildOf(HWND parent)
{
  HWND child = GetWindow(parent, GW_CHILD);
  if (child)
  {
    UpdateWindow(child); // paints now: WM_PAINT is sent, not queued
    DrainMessages();
  }
  return child;
}

long PixelsUnlikeReference(const Picture& shown, const char* referencePng, float drawScale,
                           const std::string& savedAs)
{
  // Saved first, so the picture is there to look at even when the result is -1.
  stbi_write_png(savedAs.c_str(), shown.width, shown.height, 4, shown.rgba.data(), shown.width * 4);
  int w = 0, h = 0, n = 0;
  unsigned char* reference = stbi_load(referencePng, &w, &h, &n, 4);
  if (!reference)
    return -1;
  if (w != shown.width || h != shown.height)
  {
    stbi_image_free(reference);
    return -1;
  }
  // The needle's rectangle: 568, 165, 705, 252 units.
  const int nx0 = static_cast<int>(568 * drawScale), nx1 = static_cast<int>(705 * drawScale) + 1;
  // The upper ends are exclusive. At scale 1.2 rows 198 to 302 are left out: 252 * 1.2 = 302.4,
  // cut to 302, plus 1.
  const int ny0 = static_cast<int>(165 * drawScale), ny1 = static_cast<int>(252 * drawScale) + 1;
  long differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
    {
      if (x >= nx0 && x < nx1 && y >= ny0 && y < ny1)
        continue;
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      // The largest difference among red, green and blue; alpha is not compared.
      int d = 0;
      for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(static_cast<int>(shown.rgba[i + c]) - static_cast<int>(reference[i + c])));
      if (d > 2)
        ++differing;
    }
  stbi_image_free(reference);
  return differing;
}

void BecomeDpiAware()
{
  using SetContextProc = BOOL(WINAPI*)(HANDLE);
  // Looked up at run time, since older systems lack the function. Without it, or when it refuses,
  // the process becomes aware of the system DPI only.
  const auto setContext = reinterpret_cast<SetContextProc>(
    reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 is ((HANDLE)-4).
  if (!setContext || !setContext(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4))))
    SetProcessDPIAware();
}

bool HostFrame::Available()
{
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

HostFrame::HostFrame()
{
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"MorvaneTestHostFrame";
  RegisterClassW(&wc); // fails harmlessly when a previous frame registered it
  // A popup has no border or title, so the whole 1900 x 900 is client area and holds an editor at
  // twice its size.
  mWindow = CreateWindowExW(0, wc.lpszClassName, L"Morvane", WS_POPUP | WS_VISIBLE, 0, 0, 1900, 900, nullptr,
                            nullptr, wc.hInstance, nullptr);
  DrainMessages();
}

HostFrame::~HostFrame()
{
  if (mWindow)
    DestroyWindow(mWindow);
}

} // namespace morvane::wintest
