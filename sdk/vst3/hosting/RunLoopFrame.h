#pragma once
// The host's side of an editor view: an IPlugFrame that also answers
// Linux::IRunLoop, as Linux VST3 hosts must. It keeps the event handlers and
// timers the view registers and dispatches them, and records every size the
// view asks for. morvane-render's editor picture and the view tests use it.
//
// Lifecycle: owned by its user (on the stack or as a member); the view's
// counted references are honoured but never free it. Handlers and timers
// still registered at destruction are released.
//
// Threads: the host's UI thread only.

#include <chrono>
#include <functional>
#include <vector>

#include "vst3/PlugView.h"
#include "vst3/RefCount.h"

namespace morvane::host {

class RunLoopFrame final : public Steinberg::IPlugFrame, public Steinberg::Linux::IRunLoop {
 public:
  using Clock = std::chrono::steady_clock;
  struct EventHandler {
    Steinberg::Linux::IEventHandler* handler;
    Steinberg::Linux::FileDescriptor fd;
  };
  struct Timer {
    Steinberg::Linux::ITimerHandler* handler;
    Steinberg::Linux::TimerInterval intervalMs;
    Clock::time_point due;
  };

  RunLoopFrame() = default;
  RunLoopFrame(const RunLoopFrame&) = delete;
  RunLoopFrame& operator=(const RunLoopFrame&) = delete;
  RunLoopFrame(RunLoopFrame&&) = delete;
  RunLoopFrame& operator=(RunLoopFrame&&) = delete;
  ~RunLoopFrame();

  // Called with each size the frame accepts, before the view is told it (the
  // host resizes its window here).
  void SetResizeListener(std::function<void(const Steinberg::ViewRect&)> listener) {
    mResizeListener = std::move(listener);
  }

  const std::vector<EventHandler>& EventHandlers() const { return mHandlers; }
  const std::vector<Timer>& Timers() const { return mTimers; }
  const std::vector<Steinberg::ViewRect>& Resizes() const { return mResizes; }
  bool HasRunLoopClients() const { return !mHandlers.empty() || !mTimers.empty(); }

  // One round of the loop whatever is ready: every handler's descriptor, then
  // every timer. Handlers may unregister themselves from inside a callback.
  void Tick();
#ifndef _WIN32
  // Polls the descriptors and runs each timer when due until `until`;
  // afterRound (if set) runs after every round.
  void RunUntil(Clock::time_point until, const std::function<void()>& afterRound = {});
#endif

  // --- FUnknown ---
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override { return mRefCount.AddRef(); }
  Steinberg::uint32 PLUGIN_API release() override { return mRefCount.Release(); }

  // --- IPlugFrame: records the size, tells the listener, then the view ---
  Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

  // --- Linux::IRunLoop: a handler or timer is registered once ---
  Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                     Steinberg::Linux::FileDescriptor fd) override;
  Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
  Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                              Steinberg::Linux::TimerInterval milliseconds) override;
  Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

 private:
  Steinberg::RefCount mRefCount;
  std::vector<EventHandler> mHandlers;
  std::vector<Timer> mTimers;
  std::vector<Steinberg::ViewRect> mResizes;
  std::function<void(const Steinberg::ViewRect&)> mResizeListener;
};

}  // namespace morvane::host
