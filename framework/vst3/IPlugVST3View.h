#pragma once
// The VST3 editor view ("editor"): embeds the editor's graphics in the
// host's window.
//
// Lifecycle (host's calls, UI thread): createView -> getSize -> setFrame ->
// attached(parent, "X11EmbedWindowID" on Linux, "HWND" on Windows) ...
// removed -> release. attached opens the editor through the delegate
// (graphics creation, layout, first values) as a child window of the parent,
// sized in pixels: editor size x draw scale x display scale. The display
// scale is the host's content scale once the host has given one, and until
// then what the platform reports for the window's display (Windows: its
// DPI; getSize before attached: the screen's); a content scale outside 0.25
// to 5 is refused and the current one stays. On Linux the view registers
// the window's X connection (IEventHandler) and a frame timer
// (ITimerHandler, 16 ms) with the host's IRunLoop, taken from the frame, and
// all editor work happens in those callbacks; on Windows the window's own
// messages and timer drive it.
// When the editor's pixel size changes (the corner handle, a restored state,
// setContentScaleFactor) the view asks the frame to resize. The host cannot
// resize the view (canResize is false). removed (or the last release) closes
// the editor and unregisters from the run loop.
//
// The view holds a reference to the plug-in object for its whole life.

#include "vst3/PlugView.h"
#include "vst3/RefCount.h"

namespace iplug {

class IPlugVST3;
class IGraphics;

class IPlugVST3View final : public Steinberg::IPlugView, public Steinberg::IPlugViewContentScaleSupport
{
public:
  explicit IPlugVST3View(IPlugVST3& plug);

  IPlugVST3View(const IPlugVST3View&) = delete;
  IPlugVST3View& operator=(const IPlugVST3View&) = delete;
  IPlugVST3View(IPlugVST3View&&) = delete;
  IPlugVST3View& operator=(IPlugVST3View&&) = delete;

  // --- FUnknown (any thread) ---
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  // --- IPlugView (UI thread) ---
  Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
  Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
  Steinberg::tresult PLUGIN_API removed() override;
  Steinberg::tresult PLUGIN_API onWheel(float distance) override;
  Steinberg::tresult PLUGIN_API onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode,
                                          Steinberg::int16 modifiers) override;
  Steinberg::tresult PLUGIN_API onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode,
                                        Steinberg::int16 modifiers) override;
  Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
  Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
  Steinberg::tresult PLUGIN_API onFocus(Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API setFrame(Steinberg::IPlugFrame* frame) override;
  Steinberg::tresult PLUGIN_API canResize() override;
  Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

  // --- IPlugViewContentScaleSupport (UI thread) ---
  Steinberg::tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) override;

  // UI thread, from the run-loop handlers.
  void OnConnectionReadable();
  void OnFrameTimer();

private:
  class EventHandler;
  class TimerHandler;

  ~IPlugVST3View();

  IGraphics* Graphics() const;
  // The host's content scale when it gave one, else the platform's for g.
  float DisplayScaleFor(const IGraphics& g) const;
  // The size in pixels the editor has (open) or will have (closed).
  void CurrentPixelSize(int& width, int& height) const;
  // Asks the host for this pixel size unless it is the size last reported.
  void RequestHostSize(int width, int height);
  void Teardown();

  Steinberg::RefCount mRefCount;
  IPlugVST3& mPlug;
  Steinberg::IPlugFrame* mFrame = nullptr;
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr; // one reference held
  EventHandler* mEventHandler = nullptr;          // one reference held while registered
  TimerHandler* mTimerHandler = nullptr;
  float mContentScale = 1.f;
  bool mHostGaveScale = false; // setContentScaleFactor was called
  bool mAttached = false;
  int mReportedWidth = 0;
  int mReportedHeight = 0;
};

} // namespace iplug
