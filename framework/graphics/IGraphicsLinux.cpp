#include "IGraphicsLinux.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "X11ResizeCursor.h"

namespace iplug {

struct IGraphicsLinux::X11Window
{
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = 0;      // only for a parent visual other than the default
  Cursor sizeCursor = 0;
  XImage* image = nullptr;      // the window-sized upload image; its data is `pixels`
  std::vector<char> pixels;     // 32-bit BGRX rows for XPutImage
  int imageW = 0;
  int imageH = 0;
  float lastX = 0.f;            // last pointer position in units, for drag deltas
  float lastY = 0.f;
  bool buttonDown = false;
};

namespace {

IMouseMod ModFromState(unsigned int state, bool left)
{
  IMouseMod mod;
  mod.L = left;
  mod.S = (state & ShiftMask) != 0;
  mod.C = (state & ControlMask) != 0;
  mod.A = (state & Mod1Mask) != 0;
  return mod;
}

// Errors of the window's creation (a parent XID that names no window, a
// visual the server rejects) are caught rather than left to Xlib's default
// handler, which would end the host's process. The handler is process-wide,
// so it is installed only around the creation and then restored.
std::atomic<bool> gCreationFailed{false};

int TrapCreationError(Display*, XErrorEvent*)
{
  gCreationFailed.store(true);
  return 0;
}

void DestroyImage(XImage*& image)
{
  if (!image)
    return;
  image->data = nullptr; // owned by the pixel vector, not by Xlib
  XDestroyImage(image);
  image = nullptr;
}

} // namespace

IGraphicsLinux::IGraphicsLinux(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
  : IGraphics(dlg, w, h, fps, scale)
{
}

IGraphicsLinux::~IGraphicsLinux()
{
  CloseWindow();
}

int IGraphicsLinux::GetConnectionFD() const
{
  return mX ? ConnectionNumber(mX->display) : -1;
}

unsigned long IGraphicsLinux::GetWindowID() const
{
  return mX ? mX->window : 0;
}

void* IGraphicsLinux::PlatformOpenWindow(void* parent)
{
  if (!parent)
    return nullptr;
  auto x = std::make_unique<X11Window>();
  x->display = XOpenDisplay(nullptr);
  if (!x->display)
    return nullptr;
  const int screen = DefaultScreen(x->display);
  const auto parentWindow = static_cast<Window>(reinterpret_cast<uintptr_t>(parent));

  // Match the parent's visual: a child of another depth than its parent
  // needs a colormap of its own, or the server refuses it.
  gCreationFailed.store(false);
  XErrorHandler previousHandler = XSetErrorHandler(TrapCreationError);
  XWindowAttributes parentAttrs{};
  if (!XGetWindowAttributes(x->display, parentWindow, &parentAttrs) || gCreationFailed.load())
  {
    XSetErrorHandler(previousHandler);
    XCloseDisplay(x->display);
    return nullptr;
  }
  x->visual = parentAttrs.visual ? parentAttrs.visual : DefaultVisual(x->display, screen);
  x->depth = parentAttrs.depth > 0 ? parentAttrs.depth : DefaultDepth(x->display, screen);

  XSetWindowAttributes attrs{};
  unsigned long mask = CWBackPixel | CWBorderPixel | CWEventMask;
  attrs.background_pixel = 0;
  attrs.border_pixel = 0;
  attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                     StructureNotifyMask;
  if (x->visual != DefaultVisual(x->display, screen))
  {
    x->colormap = XCreateColormap(x->display, parentWindow, x->visual, AllocNone);
    attrs.colormap = x->colormap;
    mask |= CWColormap;
  }
  x->window = XCreateWindow(x->display, parentWindow, 0, 0, static_cast<unsigned>(WindowWidth()),
                            static_cast<unsigned>(WindowHeight()), 0, x->depth, InputOutput, x->visual, mask,
                            &attrs);
  XSync(x->display, False);
  XSetErrorHandler(previousHandler);
  if (!x->window || gCreationFailed.load())
  {
    if (x->colormap)
      XFreeColormap(x->display, x->colormap);
    XCloseDisplay(x->display);
    return nullptr;
  }
  // XEmbed information: protocol version 0, mapped.
  const Atom xembedInfo = XInternAtom(x->display, "_XEMBED_INFO", False);
  const long info[2] = {0, 1};
  XChangeProperty(x->display, x->window, xembedInfo, xembedInfo, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(info), 2);
  x->gc = XCreateGC(x->display, x->window, 0, nullptr);
  x->sizeCursor = LoadResizeCursor(x->display).cursor;
  XMapWindow(x->display, x->window);
  XFlush(x->display);
  mX = std::move(x);
  PlatformWindowSizeChanged();
  return reinterpret_cast<void*>(static_cast<uintptr_t>(mX->window));
}

void IGraphicsLinux::PlatformCloseWindow()
{
  if (!mX)
    return;
  DestroyImage(mX->image);
  if (mX->sizeCursor)
    XFreeCursor(mX->display, mX->sizeCursor);
  if (mX->gc)
    XFreeGC(mX->display, mX->gc);
  XDestroyWindow(mX->display, mX->window);
  if (mX->colormap)
    XFreeColormap(mX->display, mX->colormap);
  XFlush(mX->display);
  XCloseDisplay(mX->display);
  mX.reset();
}

void IGraphicsLinux::PlatformWindowSizeChanged()
{
  if (!mX)
    return;
  const int w = WindowWidth(), h = WindowHeight();
  XResizeWindow(mX->display, mX->window, static_cast<unsigned>(w), static_cast<unsigned>(h));
  DestroyImage(mX->image);
  mX->imageW = w;
  mX->imageH = h;
  mX->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  // 32 bits per pixel in the server's byte order; only true-colour visuals
  // of depth 24 or 32 are drawn (others show the window's black background).
  if (mX->depth == 24 || mX->depth == 32)
    mX->image = XCreateImage(mX->display, mX->visual, static_cast<unsigned>(mX->depth), ZPixmap, 0,
                             mX->pixels.data(), static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
  // Synchronous, so that the host sees the new size once it is asked for it.
  XSync(mX->display, False);
}

void IGraphicsLinux::PlatformPresent(const std::vector<IRECT>& regions)
{
  if (!mX || !mX->image)
    return;
  const PixelBuffer& buffer = GetBackBuffer();
  const int w = std::min(mX->imageW, buffer.Width());
  const int h = std::min(mX->imageH, buffer.Height());
  XImage* img = mX->image;
  const unsigned long rMask = img->red_mask, gMask = img->green_mask, bMask = img->blue_mask;
  auto shiftOf = [](unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1ul))
    {
      mask >>= 1;
      ++s;
    }
    return s;
  };
  const int rs = shiftOf(rMask), gs = shiftOf(gMask), bs = shiftOf(bMask);
  // On a 32-bit visual the bits outside the colour masks are alpha: opaque.
  const unsigned long opaque = mX->depth == 32 ? (0xFFFFFFFFul & ~(rMask | gMask | bMask)) : 0ul;
  for (const IRECT& r : regions)
  {
    const int x0 = std::max(0, static_cast<int>(r.L)), x1 = std::min(w, static_cast<int>(r.R));
    const int y0 = std::max(0, static_cast<int>(r.T)), y1 = std::min(h, static_cast<int>(r.B));
    if (x1 <= x0 || y1 <= y0)
      continue;
    for (int y = y0; y < y1; ++y)
    {
      const uint8_t* src = buffer.Row(y);
      for (int xx = x0; xx < x1; ++xx)
      {
        // The window is opaque: premultiplied colour over black is the colour itself.
        const uint8_t* p = src + xx * 4;
        const unsigned long pixel = (static_cast<unsigned long>(p[0]) << rs) |
                                    (static_cast<unsigned long>(p[1]) << gs) |
                                    (static_cast<unsigned long>(p[2]) << bs) | opaque;
        XPutPixel(img, xx, y, pixel);
      }
    }
    XPutImage(mX->display, mX->window, mX->gc, img, x0, y0, x0, y0, static_cast<unsigned>(x1 - x0),
              static_cast<unsigned>(y1 - y0));
  }
  XFlush(mX->display);
}

void IGraphicsLinux::PlatformSetCursor(ECursor cursor)
{
  if (!mX)
    return;
  if (cursor == ECursor::SIZENWSE)
    XDefineCursor(mX->display, mX->window, mX->sizeCursor);
  else
    XUndefineCursor(mX->display, mX->window);
  XFlush(mX->display);
}

void IGraphicsLinux::ProcessEvents()
{
  if (!mX)
    return;
  std::vector<IRECT> exposed;
  // A drag whose release this window will not see ends as a release at the
  // last pointer position would: the control closes the host's edit gesture.
  auto endDrag = [this] {
    mX->buttonDown = false;
    OnMouseUp(mX->lastX, mX->lastY, IMouseMod{});
  };
  while (mX && XPending(mX->display) > 0)
  {
    XEvent ev;
    XNextEvent(mX->display, &ev);
    const float ppu = GetPixelsPerUnit();
    switch (ev.type)
    {
      case Expose:
        exposed.emplace_back(static_cast<float>(ev.xexpose.x), static_cast<float>(ev.xexpose.y),
                             static_cast<float>(ev.xexpose.x + ev.xexpose.width),
                             static_cast<float>(ev.xexpose.y + ev.xexpose.height));
        break;
      case ButtonPress:
        if (ev.xbutton.button == Button1)
        {
          const float x = static_cast<float>(ev.xbutton.x) / ppu, y = static_cast<float>(ev.xbutton.y) / ppu;
          mX->lastX = x;
          mX->lastY = y;
          mX->buttonDown = true;
          OnMouseDown(x, y, ModFromState(ev.xbutton.state, true));
        }
        break;
      case ButtonRelease:
        if (ev.xbutton.button == Button1 && mX->buttonDown)
        {
          mX->buttonDown = false;
          OnMouseUp(static_cast<float>(ev.xbutton.x) / ppu, static_cast<float>(ev.xbutton.y) / ppu,
                    ModFromState(ev.xbutton.state, true));
        }
        break;
      case MotionNotify:
      {
        const float x = static_cast<float>(ev.xmotion.x) / ppu, y = static_cast<float>(ev.xmotion.y) / ppu;
        // The button came up where this window did not see it.
        if (mX->buttonDown && (ev.xmotion.state & Button1Mask) == 0)
          endDrag();
        if (mX->buttonDown)
          OnMouseDrag(x, y, x - mX->lastX, y - mX->lastY, ModFromState(ev.xmotion.state, true));
        else
          OnMouseOver(x, y, ModFromState(ev.xmotion.state, false));
        // A drag may rescale the editor: keep deltas in the new units.
        const float ppuAfter = GetPixelsPerUnit();
        mX->lastX = static_cast<float>(ev.xmotion.x) / ppuAfter;
        mX->lastY = static_cast<float>(ev.xmotion.y) / ppuAfter;
        break;
      }
      case LeaveNotify:
        // Another client grabbed the pointer mid-drag (a host dialog, a
        // window manager's switcher): the implicit grab is gone.
        if (ev.xcrossing.mode == NotifyGrab && mX->buttonDown)
          endDrag();
        OnMouseOut();
        break;
      default:
        break;
    }
  }
  if (!exposed.empty() && mX)
  {
    // Bring the back buffer up to date first when it has never been drawn.
    std::vector<IRECT> dirty;
    if (IsDirty(dirty))
    {
      Draw(dirty);
      exposed.insert(exposed.end(), dirty.begin(), dirty.end());
    }
    PlatformPresent(exposed);
  }
}

} // namespace iplug
