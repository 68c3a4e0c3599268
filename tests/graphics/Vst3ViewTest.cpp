// The VST3 editor view in process, under an X server (CTest runs this
// program through xvfb-run): run-loop registration, drawing, pointer input
// through X events, host resize requests, and opening and closing while the
// audio thread processes.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include "MemoryStream.h"
#include "Morvane.h"
#include "RunLoopFrame.h"
#include "Vst3ViewPlugin.h"
#include "graphics/IGraphicsLinux.h"
#include "vst3/AudioProcessor.h"
#include "vst3/EditController.h"
#include "vst3/PlugView.h"

// Last: Xlib's macros (Bool, None, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace Steinberg;

namespace {

using morvane::host::MemoryStream;
using morvane::host::RunLoopFrame;
using viewtest::Plugin;

// A top-level window standing in for the host's editor window.
struct HostWindow
{
  HostWindow()
  {
    // The window has to belong to an X connection other than the editor's, as a real host's does.
    // Window ids are valid across the whole server, so each side can name the other's window.
    display = XOpenDisplay(nullptr);
    if (display)
    {
      // 880 x 374 pixels is the size the editor reports at content scale 1, so the child fills
      // this window exactly.
      window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 880, 374, 0, 0, 0);
      XMapWindow(display, window);
      // Waits until the server has handled the creation. Without it the editor, on its own
      // connection, could ask for a parent the server does not know yet.
      XSync(display, False);
    }
  }
  ~HostWindow()
  {
    // A null display means the constructor made no window, so there is nothing to give back. The
    // fixture owns this object, so it outlives the plug-ins and views local to a test body.
    if (display)
    {
      XDestroyWindow(display, window);
      XCloseDisplay(display);
    }
  }
  // A copy would destroy the window and close the connection twice.
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  // The VST3 view takes its parent as a void*. For X11 embedding that pointer carries the window
  // id itself, not an address.
  void* Parent() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

  Display* display = nullptr;
  Window window = 0;
};

// Null while no editor is open, because dynamic_cast passes a null pointer through. The pointer is
// good only until the view is removed, so fetch it again after each attach.
iplug::IGraphicsLinux* GraphicsOf(Plugin& p)
{
  return dynamic_cast<iplug::IGraphicsLinux*>(p.wrapper->GetUI());
}

// The host's side of edit gestures: counts each parameter's begin and end.
class GestureCounter final : public Vst::IComponentHandler
{
public:
  GestureCounter() = default;
  GestureCounter(const GestureCounter&) = delete;
  GestureCounter& operator=(const GestureCounter&) = delete;

  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override
  {
    // Only IComponentHandler is asked for by name here. A refusal also has to null the out
    // pointer, as the interface rules demand.
    if (QueryAs<Vst::IComponentHandler>(this, _iid, obj))
      return kResultOk;
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return refs.AddRef(); }
  // Gives back the new count and deletes nothing: the counter is a local of the test, which must
  // therefore detach it from the controller before it goes out of scope.
  uint32 PLUGIN_API release() override { return refs.Release(); }
  tresult PLUGIN_API beginEdit(Vst::ParamID id) override
  {
    // operator[] starts an unseen parameter at zero, so the first gesture counts as 1 and reading
    // an id that was never edited gives 0.
    ++begins[id];
    return kResultOk;
  }
  tresult PLUGIN_API performEdit(Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
  tresult PLUGIN_API endEdit(Vst::ParamID id) override
  {
    ++ends[id];
    return kResultOk;
  }
  tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }

  RefCount refs;
  std::map<Vst::ParamID, int> begins;
  std::map<Vst::ParamID, int> ends;
};

// Sends a pointer event to the editor's window through the X server. A
// LeaveNotify is the one a window gets when another client grabs the pointer.
void SendPointer(Display* d, Window w, int type, int x, int y, unsigned state)
{
  // XEvent is a union, so zeroing it first leaves no stray values in the fields that are not set
  // for the chosen type.
  XEvent ev{};
  if (type == MotionNotify)
  {
    ev.xmotion.type = MotionNotify;
    ev.xmotion.window = w;
    ev.xmotion.x = x;
    ev.xmotion.y = y;
    // In X the state field tells which buttons were down just before the event. Callers therefore
    // pass 0 for a press, and Button1Mask for a move or release during a drag; a move with 0 says
    // the button is already up.
    ev.xmotion.state = state;
  }
  else if (type == LeaveNotify)
  {
    ev.xcrossing.type = LeaveNotify;
    ev.xcrossing.window = w;
    ev.xcrossing.x = x;
    ev.xcrossing.y = y;
    // NotifyGrab tells this leave apart from the pointer simply crossing the window's edge, which
    // must not be confused with losing the grab.
    ev.xcrossing.mode = NotifyGrab;
    ev.xcrossing.state = state;
  }
  else
  {
    ev.xbutton.type = type;
    ev.xbutton.window = w;
    ev.xbutton.x = x;
    ev.xbutton.y = y;
    ev.xbutton.button = Button1;
    ev.xbutton.state = state;
  }
  // With an empty event mask the server delivers the event to the client that created the window,
  // which is the editor, whatever events it selected.
  XSendEvent(d, w, False, NoEventMask, &ev);
  // Returns once the server has taken the event, which keeps successive calls in order. The editor
  // still has to read it from its own connection, so callers tick the frame afterwards.
  XSync(d, False);
}

// The audio thread of a host: 64-frame stereo blocks of a steady signal
// until stop is set; counts the blocks when asked to.
void ProcessUntilStopped(Plugin& p, const std::atomic<bool>& stop, std::atomic<long>* blocks = nullptr)
{
  // The buffers are made once, before the loop, and never resized, so the raw pointers below stay
  // good for every block.
  std::vector<float> l(64, 0.3f), r(64, -0.3f), ol(64), orr(64);
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  Vst::AudioBusBuffers inBus{};
  inBus.numChannels = 2;
  inBus.channelBuffers32 = in;
  Vst::AudioBusBuffers outBus{};
  outBus.numChannels = 2;
  outBus.channelBuffers32 = out;
  Vst::ProcessData data{};
  data.processMode = Vst::kRealtime;
  data.symbolicSampleSize = Vst::kSample32;
  // Must not exceed the block size given to setupProcessing, which the tests set to 64 as well.
  data.numSamples = 64;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;
  // Relaxed order is enough: the flag carries no other data, and the caller's join is what orders
  // the thread's work before the shutdown that follows.
  while (!stop.load(std::memory_order_relaxed))
  {
    p.processor->process(data);
    if (blocks)
      blocks->fetch_add(1, std::memory_order_relaxed);
  }
}

// Gives each test a fresh host window. A skip in SetUp also keeps the test body from running, so
// the bodies may use host.display without a check.
class Vst3View : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!host.display)
      GTEST_SKIP() << "no X display";
  }
  HostWindow host;
};

} // namespace

TEST_F(Vst3View, AnswersWhatAHostAsksBeforeAttaching)
{
  Plugin p;
  // createView hands over a reference, which is why every test ends with release.
  IPlugView* view = p.controller->createView("editor");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(p.controller->createView("other"), nullptr) << "only the view named editor";
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->canResize(), kResultFalse) << "the host cannot resize the editor";
  ViewRect r{};
  ASSERT_EQ(view->getSize(&r), kResultTrue);
  EXPECT_EQ(r.getWidth(), 880);
  EXPECT_EQ(r.getHeight(), 374);
  void* scale = nullptr;
  // The scale interface is reached through the view itself. A successful query adds a reference,
  // paired with the release two lines below.
  ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid.data(), &scale), kResultOk);
  static_cast<IPlugViewContentScaleSupport*>(scale)->setContentScaleFactor(2.f);
  static_cast<IPlugViewContentScaleSupport*>(scale)->release();
  ASSERT_EQ(view->getSize(&r), kResultTrue);
  // The unscaled size doubled: 2 x 880 = 1760 and 2 x 374 = 748.
  EXPECT_EQ(r.getWidth(), 1760) << "pixel size on a 2x display";
  EXPECT_EQ(r.getHeight(), 748);
  EXPECT_EQ(p.wrapper->GetUI(), nullptr) << "asking for the size opens nothing";
  view->release();
}

TEST_F(Vst3View, AttachedRegistersWithTheRunLoopDrawsAndRemovedUnregisters)
{
  Plugin p;
  RunLoopFrame frame;
  IPlugView* view = p.controller->createView("editor");
  // On Linux the plug-in gets the host's run loop through the frame, so the frame must be set
  // before attached, which registers with it.
  ASSERT_EQ(view->setFrame(&frame), kResultTrue);
  ASSERT_EQ(view->attached(host.Parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
  ASSERT_EQ(frame.EventHandlers().size(), 1u) << "X connection registered";
  ASSERT_EQ(frame.Timers().size(), 1u) << "frame timer registered";
  // 1000 / 16 is 62.5 ticks a second.
  EXPECT_EQ(frame.Timers()[0].intervalMs, 16u) << "about 60 frames per second";
  iplug::IGraphicsLinux* g = GraphicsOf(p);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(frame.EventHandlers()[0].fd, g->GetConnectionFD());

  // Asked over the host's connection, so this sees what the server holds and not what the editor
  // believes. Xlib allocates the child list, which the caller frees; it may be null.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  XQueryTree(host.display, static_cast<Window>(g->GetWindowID()), &root, &parent, &children, &n);
  if (children)
    XFree(children);
  EXPECT_EQ(parent, host.window) << "the editor is a child of the host's window";
  XWindowAttributes attrs{};
  XGetWindowAttributes(host.display, static_cast<Window>(g->GetWindowID()), &attrs);
  EXPECT_EQ(attrs.width, 880);
  EXPECT_EQ(attrs.height, 374);

  // One turn of the host loop. Nothing is drawn without it, since the frame timer only fires from
  // there.
  frame.Tick();
  std::vector<iplug::IRECT> dirty;
  EXPECT_FALSE(g->IsDirty(dirty)) << "the first frame drew everything";

  // The frame is taken away before removed, the order a host may use. The checks come after both
  // calls, so it does not matter which of the two drops the registrations.
  view->setFrame(nullptr);
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_TRUE(frame.EventHandlers().empty()) << "event handler unregistered";
  EXPECT_TRUE(frame.Timers().empty()) << "timer unregistered";
  EXPECT_EQ(p.wrapper->GetUI(), nullptr) << "editor closed";
  view->release();
}

TEST_F(Vst3View, AParentThatIsNoWindowFailsTheAttachAndLeavesNothingOpen)
{
  Plugin p;
  RunLoopFrame frame;
  IPlugView* view = p.controller->createView("editor");
  view->setFrame(&frame);
  void* bogus = reinterpret_cast<void*>(static_cast<uintptr_t>(0x7ffffff));
  // A well-formed request that fails gives kResultFalse, while a null parent or a foreign platform
  // type gives kInvalidArgument.
  EXPECT_EQ(view->attached(bogus, kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kInvalidArgument);
  EXPECT_EQ(view->attached(host.Parent(), kPlatformTypeHWND), kInvalidArgument);
  EXPECT_EQ(p.wrapper->GetUI(), nullptr) << "no editor left open";
  // Checked after all three failures and before the good attach, so a handler left by any of them
  // would show.
  EXPECT_FALSE(frame.HasRunLoopClients());
  EXPECT_EQ(view->attached(host.Parent(), kPlatformTypeX11EmbedWindowID), kResultOk) << "a real parent still works";
  view->setFrame(nullptr);
  view->removed();
  view->release();
}

TEST_F(Vst3View, ASecondViewCannotOpenOrCloseTheEditorOfTheFirst)
{
  Plugin p;
  // Each view has its own frame, so a registration made by the refused view can be told from those
  // of the first.
  RunLoopFrame frame1, frame2;
  IPlugView* first = p.controller->createView("editor");
  IPlugView* second = p.controller->createView("editor");
  first->setFrame(&frame1);
  second->setFrame(&frame2);
  ASSERT_EQ(first->attached(host.Parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
  // Kept to compare by address: a closed and reopened editor would also be non-null.
  iplug::IGraphics* open = p.wrapper->GetUI();
  ASSERT_NE(open, nullptr);

  // One editor per plug-in: the second view is refused and leaves the first one's editor alone.
  EXPECT_EQ(second->attached(host.Parent(), kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(p.wrapper->GetUI(), open) << "a refused second view closed the open editor";
  ASSERT_NE(p.wrapper->GetUI(), nullptr);
  EXPECT_TRUE(p.wrapper->GetUI()->WindowIsOpen());
  EXPECT_FALSE(frame2.HasRunLoopClients()) << "the refused view registered with its run loop";
  EXPECT_EQ(second->removed(), kResultFalse) << "a view that never attached has nothing to remove";
  EXPECT_EQ(p.wrapper->GetUI(), open) << "removing the refused view closed the open editor";
  // The first view's handlers must still work after the refusal.
  frame1.Tick();

  first->setFrame(nullptr);
  EXPECT_EQ(first->removed(), kResultOk);
  EXPECT_EQ(p.wrapper->GetUI(), nullptr);
  // Once the first is gone the second view can open the editor.
  EXPECT_EQ(second->attached(host.Parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
  EXPECT_NE(p.wrapper->GetUI(), nullptr);
  first->release(); // releasing a removed view leaves the other view's editor open
  EXPECT_NE(p.wrapper->GetUI(), nullptr);
  second->setFrame(nullptr);
  EXPECT_EQ(second->removed(), kResultOk);
  second->release();
}

TEST_F(Vst3View, PointerDragOnAKnobThroughXEventsEditsTheParameter)
{
  Plugin p;
  RunLoopFrame frame;
  IPlugView* view = p.controller->createView("editor");
  view->setFrame(&frame);
  ASSERT_EQ(view->attached(host.Parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
  // Draws the first frame before any input is sent.
  frame.Tick();
  iplug::IGraphicsLinux* g = GraphicsOf(p);
  const Window w = static_cast<Window>(g->GetWindowID());
  // Gain knob centre (93.5, 234.5) units at 1.2; 65 units up is 78 pixels.
  const int x = static_cast<int>(93.5 * 1.2), y = static_cast<int>(234.5 * 1.2);
  SendPointer(host.display, w, ButtonPress, x, y, 0);
  // The drag comes in two moves of 39 pixels. Each is 39 / 1.2 = 32.5 units and adds 0.125, so the
  // value goes 0, 0.125, 0.25. The wait below stops at 0.2, a level only the second move passes.
  SendPointer(host.display, w, MotionNotify, x, y - 39, Button1Mask);
  SendPointer(host.display, w, MotionNotify, x, y - 78, Button1Mask);
  SendPointer(host.display, w, ButtonRelease, x, y - 78, Button1Mask);
  // The X server delivers the events to the editor's own connection in its
  // own time: tick the host loop until they arrived (at most 2 s).
  for (int i = 0; i < 400 && p.wrapper->GetParam(kGain)->GetNormalized() < 0.2; ++i)
  {
    frame.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_NEAR(p.wrapper->GetParam(kGain)->GetNormalized(), 0.25, 1e-6) << "knob drag through the X window";
  // The wrapper and the controller are read separately, since a host sees only the controller's
  // value.
  EXPECT_NEAR(p.controller->getParamNormalized(kGain), 0.25, 1e-6) << "the host's view of the parameter";
  view->setFrame(nullptr);
  view->removed();
  view->release();
}

// A drag whose button release never reaches the editor (another client took
// the pointer grab, or the release went elsewhere) ends at once: a later move
// without the button leaves the knob alone, and the host's edit gesture is
// closed.
TEST_F(Vst3View, ADragWhoseReleaseIsLostEndsAndClosesTheHostsGesture)
{
  // Both ways of losing the release run against a new plug-in, so the second pass starts from
  // default values with no gesture open.
  for (const bool grabTaken : {true, false})
  {
    SCOPED_TRACE(grabTaken ? "another client took the grab" : "a move without the button");
    // Declared before the plug-in, so it is destroyed after it.
    GestureCounter gestures;
    Plugin p;
    p.controller->setComponentHandler(&gestures);
    RunLoopFrame frame;
    IPlugView* view = p.controller->createView("editor");
    view->setFrame(&frame);
    ASSERT_EQ(view->attached(host.Parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
    frame.Tick();
    const Window w = static_cast<Window>(GraphicsOf(p)->GetWindowID());
    // Gives up after 400 turns of 5 ms, about 2 s, without reporting it. Callers have to test
    // their condition again.
    auto tickUntil = [&frame](auto done) {
      for (int i = 0; i < 400 && !done(); ++i)
      {
        frame.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    };

    // Gain knob centre at 1.2; 39 pixels up is 32.5 units: 0.125 at gearing 4.
    const double before = p.controller->getParamNormalized(kGain);
    const int x = static_cast<int>(93.5 * 1.2), y = static_cast<int>(234.5 * 1.2);
    SendPointer(host.display, w, ButtonPress, x, y, 0);
    SendPointer(host.display, w, MotionNotify, x, y - 39, Button1Mask);
    // Only one move was sent, so the first change seen is already the full one.
    tickUntil([&] { return p.controller->getParamNormalized(kGain) != before; });
    const double dragged = p.controller->getParamNormalized(kGain);
    ASSERT_NEAR(dragged, before + 0.125, 1e-6) << "the drag itself";

    // A click on the switch: it toggles only once the knob has let the
    // pointer go, and once it has, every event before it has been handled.
    auto clickSwitch = [&] {
      // Read anew on each call, because the switch flips each time: the grab case clicks twice and
      // ends where it began.
      const double bypass = p.controller->getParamNormalized(kBypass);
      const int sx = static_cast<int>(365 * 1.2), sy = static_cast<int>(228 * 1.2);
      SendPointer(host.display, w, ButtonPress, sx, sy, 0);
      SendPointer(host.display, w, ButtonRelease, sx, sy, Button1Mask);
      tickUntil([&] { return p.controller->getParamNormalized(kBypass) != bypass; });
      return p.controller->getParamNormalized(kBypass) != bypass;
    };
    if (grabTaken)
    {
      // No button release is sent here. The click that follows works only if the leave alone ended
      // the drag.
      SendPointer(host.display, w, LeaveNotify, x, y - 39, Button1Mask);
      EXPECT_TRUE(clickSwitch()) << "the drag did not end when the grab was taken";
    }
    // State 0 marks the button as up. Were the knob still held, this move to 78 pixels would take
    // the gain from 0.125 to 0.25 above its start.
    SendPointer(host.display, w, MotionNotify, x, y - 78, 0);
    EXPECT_TRUE(clickSwitch()) << "the click after the lost release did nothing: the knob still holds the pointer";

    // Compared exactly, since a value nobody touched has no rounding to allow for.
    EXPECT_EQ(p.controller->getParamNormalized(kGain), dragged) << "the move without the button still dragged";
    // Without this the next check would pass with zero begins and zero ends.
    EXPECT_GE(gestures.begins[kGain], 1);
    EXPECT_EQ(gestures.ends[kGain], gestures.begins[kGain]) << "an edit gesture was left open";
    EXPECT_EQ(gestures.ends[kBypass], gestures.begins[kBypass]);
    view->setFrame(nullptr);
    view->removed();
    view->release();
    // Detaches the counter while it still exists.
    p.controller->setComponentHandler(nullptr);
  }
}

TEST_F(Vst3View, ScaleChangesAskTheHostForTheNewPixelSize)
{
  Plugin p;
  RunLoopFrame frame;
  IPlugView* view = p.controller->createView("editor");
  ViewRect size{};
  // Asked before attaching, as a host does to size its window. An editor that opens at this size
  // has no reason to request another.
  view->getSize(&size);
  view->setFrame(&frame);
  ASSERT_EQ(view->attached(host.Parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
  frame.Tick();
  EXPECT_TRUE(frame.Resizes().empty()) << "no request while the size is the one getSize reported";
  iplug::IGraphicsLinux* g = GraphicsOf(p);
  const Window w = static_cast<Window>(g->GetWindowID());

  // The corner handle: press at the bottom-right pixel, move to 1.25 times it.
  SendPointer(host.display, w, ButtonPress, 878, 372, 0);
  // 878 x 1.25 is 1097.5, cut to 1097, and 372 x 1.25 is 465. The draw scale should go from 1.2 to
  // 1.2 x 1.25 = 1.5.
  SendPointer(host.display, w, MotionNotify, 1097, 465, Button1Mask);
  SendPointer(host.display, w, ButtonRelease, 1097, 465, Button1Mask);
  for (int i = 0; i < 400 && frame.Resizes().empty(); ++i)
  {
    frame.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(frame.Resizes().empty()) << "dragging the handle asks the host to resize";
  // The wait ends at the first request, when the release may still be on its way.
  frame.Tick();
  EXPECT_NEAR(g->GetDrawScale(), 1.5f, 0.01f);
  // Compared with the editor's own size and not with fixed numbers, as the scale is only known to
  // within 0.01.
  EXPECT_EQ(frame.Resizes().back().getWidth(), g->WindowWidth());
  EXPECT_EQ(frame.Resizes().back().getHeight(), g->WindowHeight());
  XWindowAttributes attrs{};
  XGetWindowAttributes(host.display, w, &attrs);
  EXPECT_EQ(attrs.width, g->WindowWidth()) << "the editor's own window follows";

  void* scale = nullptr;
  view->queryInterface(IPlugViewContentScaleSupport::iid.data(), &scale);
  // Puts the editor back to 880 x 374 pixels. At the dragged scale of 1.5, doubling would not give
  // the 1760 x 748 expected below.
  g->Resize(734, 312, 1.2f);
  frame.Tick();
  static_cast<IPlugViewContentScaleSupport*>(scale)->setContentScaleFactor(2.f);
  static_cast<IPlugViewContentScaleSupport*>(scale)->release();
  EXPECT_EQ(frame.Resizes().back().getWidth(), 1760) << "content scale 2";
  EXPECT_EQ(frame.Resizes().back().getHeight(), 748);

  view->setFrame(nullptr);
  view->removed();
  view->release();
}

TEST_F(Vst3View, OpenAndClose100TimesWhileTheAudioThreadProcesses)
{
  Plugin p;
  // The VST3 order is setup, then active, then processing, and it is undone in reverse at the end.
  Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, 64, 44100.0};
  ASSERT_EQ(p.processor->setupProcessing(setup), kResultOk);
  p.component->setActive(1);
  p.processor->setProcessing(1);
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  // One thread and one plug-in span all the openings, so every attach and removal happens while
  // blocks may be in progress.
  std::thread audio([&] { ProcessUntilStopped(p, stop, &blocks); });

  for (int i = 0; i < 100; ++i)
  {
    // A frame of its own for each pass, so a handler left behind belongs to the closing just made.
    // Passes 0, 25, 50 and 75 draw; the others only drain.
    RunLoopFrame frame;
    IPlugView* view = p.controller->createView("editor");
    view->setFrame(&frame);
    ASSERT_EQ(view->attached(host.Parent(), kPlatformTypeX11EmbedWindowID), kResultOk) << "opening " << i;
    // Drain the meter hand-off each time; draw (which decodes the artwork) now and then.
    if (i % 25 == 0)
      frame.Tick();
    else
      p.wrapper->DrainPublishedValues(*p.wrapper->GetUI());
    view->setFrame(nullptr);
    view->removed();
    view->release();
    ASSERT_FALSE(frame.HasRunLoopClients()) << "closing " << i << " left handlers";
  }
  // The thread must have left process before processing is switched off and the plug-in goes away.
  stop.store(true);
  audio.join();
  p.processor->setProcessing(0);
  p.component->setActive(0);
  // Shows that audio really ran; otherwise the openings would have been tested against an idle
  // thread.
  EXPECT_GT(blocks.load(), 0);
}

TEST_F(Vst3View, StateRestoredOnAnotherThreadWhileTheEditorDrawsAndAudioRuns)
{
  Plugin p;
  Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, 64, 44100.0};
  ASSERT_EQ(p.processor->setupProcessing(setup), kResultOk);
  p.component->setActive(1);
  p.processor->setProcessing(1);
  RunLoopFrame frame;
  IPlugView* view = p.controller->createView("editor");
  view->setFrame(&frame);
  ASSERT_EQ(view->attached(host.Parent(), kPlatformTypeX11EmbedWindowID), kResultOk);

  // The state to restore: the current one with another editor size and gain.
  MemoryStream saved;
  ASSERT_EQ(p.component->getState(&saved), kResultOk);
  // The layout patched below: width, height and scale at 4 bytes each, then nine 8-byte doubles,
  // at least 12 + 72 = 84 bytes.
  ASSERT_GE(saved.Bytes().size(), 12u + 9u * 8u);
  std::vector<unsigned char> restored = saved.Bytes();
  const int32_t width = 800, height = 340;
  const float scale = 1.5f;
  const double gainDb = 12.0;
  std::memcpy(restored.data(), &width, 4);
  std::memcpy(restored.data() + 4, &height, 4);
  std::memcpy(restored.data() + 8, &scale, 4);
  // Parameters are stored in index order, so the gain sits 8 x kGain bytes after the 12-byte head.
  // The other values stay as saved.
  std::memcpy(restored.data() + 12 + 8 * kGain, &gainDb, 8);

  std::atomic<bool> stateDone{false};
  std::atomic<bool> audioStop{false};
  std::thread audio([&] { ProcessUntilStopped(p, audioStop); });
  std::thread state([&] {
    for (int i = 0; i < 50; ++i)
    {
      // A new stream for each call, so every read starts at the first byte. Component and
      // controller are given the same state separately, as a host does.
      MemoryStream in(restored);
      EXPECT_EQ(p.component->setState(&in), kResultOk) << "restore " << i;
      MemoryStream forController(restored);
      EXPECT_EQ(p.controller->setComponentState(&forController), kResultOk) << "controller restore " << i;
      MemoryStream out;
      EXPECT_EQ(p.component->getState(&out), kResultOk) << "save " << i;
    }
    stateDone.store(true);
  });
  // The UI thread keeps drawing (and applying what the state thread posts).
  long frames = 0;
  // At least five frames are drawn even if the state thread finishes first.
  while (!stateDone.load() || frames < 5)
  {
    frame.Tick();
    ++frames;
  }
  // The state thread is joined first, so audio keeps running through every restore.
  state.join();
  audioStop.store(true);
  audio.join();

  frame.Tick(); // the last posted size and values
  iplug::IGraphics* g = p.wrapper->GetUI();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Width(), 800) << "a state restored on another thread resizes the open editor at the next frame";
  EXPECT_EQ(g->Height(), 340);
  // 1.5 has an exact float form, so the scale can be compared without a tolerance.
  EXPECT_EQ(g->GetDrawScale(), 1.5f);
  EXPECT_EQ(p.wrapper->GetParam(kGain)->Value(), gainDb);
  MemoryStream after;
  ASSERT_EQ(p.component->getState(&after), kResultOk);
  // Compares every byte, so it also catches a parameter that the restores should have left alone.
  EXPECT_EQ(after.Bytes(), restored) << "the state saved after the restores is the restored one";

  view->setFrame(nullptr);
  view->removed();
  view->release();
  p.processor->setProcessing(0);
  p.component->setActive(0);
}
