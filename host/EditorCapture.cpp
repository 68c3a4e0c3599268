// The editor picture: morvane-render opens the plug-in's view the way a Linux
// VST3 host does (its own X11 parent window, an IPlugFrame answering IRunLoop,
// file-descriptor and timer dispatch), lets it draw, and saves what the
// window shows.

#include "EditorCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "OutputFile.h"
#include "XErrorTrap.h"

#include "RunLoopFrame.h"
#include "vst3/AudioProcessor.h"
#include "vst3/PlugView.h"

#include <stb/stb_image_write.h>

using namespace Steinberg;

namespace {

using Clock = morvane::host::RunLoopFrame::Clock;

// How long the editor runs before the picture is taken: enough frames for
// the first full drawing and the meter hand-off at 16 ms per frame.
constexpr auto kSettleTime = std::chrono::milliseconds(400);

// A block of no frames while the editor is open: the plug-in hands its
// current meter value to the needle, as after every block.
void PushMeterToEditor(Vst::IComponent* component) {
  void* p = nullptr;
  // A component without an audio processor is passed over silently, and the picture is still
  // taken. A successful query hands over a reference, which is released at the end.
  if (component->queryInterface(Vst::IAudioProcessor::iid.data(), &p) != kResultOk || !p) return;
  auto* processor = static_cast<Vst::IAudioProcessor*>(p);
  // Activation comes before processing and is undone in reverse order, so the component is left
  // inactive.
  if (component->setActive(1) == kResultOk) {
    processor->setProcessing(1);
    // The zeroed structure carries no buses and no parameter changes, which suits a block of zero
    // samples.
    Vst::ProcessData data{};
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = 0;
    processor->process(data);
    processor->setProcessing(0);
    component->setActive(0);
  }
  processor->release();
}

int Fail(const std::string& reason) {
  std::fprintf(stderr, "editor capture: %s\n", reason.c_str());
  return 1;
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (size > 0) out->insert(out->end(), bytes, bytes + size);
}

// Reads the window's pixels (the parent with the embedded editor) as RGBA.
bool GrabWindow(Display* display, Window window, int w, int h, std::vector<unsigned char>& rgba) {
  // ZPixmap delivers whole pixel values, which lets the colour masks below be applied to what
  // XGetPixel returns.
  XImage* img = XGetImage(display, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                          ZPixmap);
  if (!img) return false;
  // Counts the zero bits below a colour mask: 0xFF0000 gives 16, 0x00FF00 gives 8. The test for a
  // zero mask ends the loop, which would otherwise never find a set bit.
  auto shiftOf = [](unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1ul)) {
      mask >>= 1;
      ++s;
    }
    return s;
  };
  const int rs = shiftOf(img->red_mask), gs = shiftOf(img->green_mask), bs = shiftOf(img->blue_mask);
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned long px = XGetPixel(img, x, y);
      // Rows are packed without padding, four bytes per pixel. In a window 100 wide, the pixel at
      // x 3, y 2 starts at (2 * 100 + 3) * 4 = 812.
      unsigned char* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      out[0] = static_cast<unsigned char>((px >> rs) & 0xFF);
      out[1] = static_cast<unsigned char>((px >> gs) & 0xFF);
      out[2] = static_cast<unsigned char>((px >> bs) & 0xFF);
      // The alpha byte is fixed at opaque, since only the three colour masks are read from the
      // window.
      out[3] = 255;
    }
  // This frees the pixel data along with the image structure, so it has to follow the last
  // XGetPixel.
  XDestroyImage(img);
  return true;
}

}  // namespace

int CaptureEditorPng(Vst::IComponent* component, Vst::IEditController* controller, const char* path) {
  if (!component || !controller || !path) return Fail("no plug-in");
  IPlugView* view = controller->createView(Vst::ViewType::kEditor);
  if (!view) return Fail("the plug-in has no editor view");
  if (view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue) {
    view->release();
    return Fail("the editor view does not embed in X11 windows");
  }
  ViewRect rect{};
  if (view->getSize(&rect) != kResultTrue || rect.getWidth() <= 0 || rect.getHeight() <= 0) {
    view->release();
    return Fail("the editor view reports no size");
  }

  // X errors (a window the server cannot read back, say) become a message
  // and a failed capture instead of the end of the program.
  const morvane::host::XErrorTrap trap;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    view->release();
    return Fail("no X display (set DISPLAY, or run under xvfb-run -a)");
  }
  const int screen = DefaultScreen(display);
  const Window parent = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                            static_cast<unsigned>(rect.getWidth()),
                                            static_cast<unsigned>(rect.getHeight()), 0, 0,
                                            BlackPixel(display, screen));
  XStoreName(display, parent, "Morvane");
  XMapWindow(display, parent);
  XSync(display, False);

  int status = 0;
  {
    // The host window follows the view's size requests.
    int width = rect.getWidth();
    int height = rect.getHeight();
    morvane::host::RunLoopFrame frame;
    frame.SetResizeListener([&](const ViewRect& size) {
      width = size.getWidth();
      height = size.getHeight();
      XResizeWindow(display, parent, static_cast<unsigned>(width), static_cast<unsigned>(height));
      XSync(display, False);
    });
    view->setFrame(&frame);
    if (view->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)), kPlatformTypeX11EmbedWindowID) !=
        kResultOk) {
      status = Fail("the editor view could not be attached");
    } else {
      PushMeterToEditor(component);
      // The host's own connection has nothing to handle but is kept drained.
      frame.RunUntil(Clock::now() + kSettleTime, [display] {
        while (XPending(display) > 0) {
          XEvent ev;
          XNextEvent(display, &ev);
        }
      });
      XSync(display, False);
      // The server hands out only pixels that are on the screen.
      const int screenWidth = DisplayWidth(display, screen), screenHeight = DisplayHeight(display, screen);
      const int depth = DefaultDepth(display, screen);
      std::vector<unsigned char> rgba;
      std::vector<unsigned char> png;
      if (!trap.Error().empty()) {
        status = Fail(trap.Error() + " while the editor was drawing");
      } else if (width > screenWidth || height > screenHeight) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        status = Fail("the editor is " + size + " pixels, larger than the X screen of " +
                      std::to_string(screenWidth) + "x" + std::to_string(screenHeight) +
                      "; use a larger screen, e.g. xvfb-run -a -s '-screen 0 " + size + "x24'");
      } else if (depth < 24) {
        status = Fail("the X screen has " + std::to_string(depth) + "-bit colour; the picture needs 24-bit colour");
      } else if (!GrabWindow(display, parent, width, height, rgba)) {
        XSync(display, False);
        status = Fail(trap.Error().empty() ? "could not read the window's pixels"
                                           : "could not read the window's pixels: " + trap.Error());
      } else if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(),
                                         width * 4)) {
        status = Fail("could not encode the PNG picture");
      } else {
        std::string error;
        if (!morvane::host::OutputFile::WriteAll(path, png.data(), png.size(), error)) status = Fail(error);
      }
      view->setFrame(nullptr);
      view->removed();
    }
    view->release();
    if (frame.HasRunLoopClients()) status = Fail("the editor view left handlers in the run loop");
  }
  XDestroyWindow(display, parent);
  XSync(display, False);
  if (status == 0 && !trap.Error().empty()) status = Fail(trap.Error());
  XCloseDisplay(display);
  return status;
}
