/*
 * Keeps two lists, descriptor handlers and timers, each entry holding one counted reference from
 * registration until it is unregistered or the frame is destroyed. Tick calls everything at once
 * and ignores deadlines, while RunUntil sleeps in poll until a descriptor is readable or the
 * nearest deadline comes. Callbacks may change the lists, so both dispatch from copies.
 */
#include "RunLoopFrame.h"

#include <cstddef>

#ifndef _WIN32
#include <poll.h>
#endif

namespace morvane::host {

using namespace Steinberg;

namespace {

// Releases and forgets the entry of handler; kInvalidArgument when there is none.
template <class Entry, class Handler>
tresult Unregister(std::vector<Entry>& entries, Handler* handler) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].handler == handler) {
      handler->release();
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      return kResultTrue;
    }
  return kInvalidArgument;
}

}  // namespace

RunLoopFrame::~RunLoopFrame() {
  for (auto& h : mHandlers) h.handler->release();
  for (auto& t : mTimers) t.handler->release();
}

tresult PLUGIN_API RunLoopFrame::queryInterface(const TUID _iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (QueryAs<IPlugFrame>(this, _iid, obj) || QueryAs<Linux::IRunLoop>(this, _iid, obj)) return kResultOk;
  if (IIDEquals(_iid, FUnknown::iid)) {
    IPlugFrame* frame = this;
    frame->addRef();
    *obj = frame;
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult PLUGIN_API RunLoopFrame::resizeView(IPlugView* view, ViewRect* newSize) {
  if (!view || !newSize || newSize->getWidth() <= 0 || newSize->getHeight() <= 0) return kInvalidArgument;
  mResizes.push_back(*newSize);
  if (mResizeListener) mResizeListener(*newSize);
  view->onSize(newSize);
  return kResultTrue;
}

tresult PLUGIN_API RunLoopFrame::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) {
  if (!handler || fd < 0) return kInvalidArgument;
  // The handler alone is the key, so a second registration is refused even with a different
  // descriptor; Unregister relies on this by removing just the first match.
  for (const auto& h : mHandlers)
    if (h.handler == handler) return kInvalidArgument;
  handler->addRef();
  mHandlers.push_back({handler, fd});
  return kResultTrue;
}

tresult PLUGIN_API RunLoopFrame::unregisterEventHandler(Linux::IEventHandler* handler) {
  return Unregister(mHandlers, handler);
}

tresult PLUGIN_API RunLoopFrame::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) {
  if (!handler || milliseconds == 0) return kInvalidArgument;
  for (const auto& t : mTimers)
    if (t.handler == handler) return kInvalidArgument;
  handler->addRef();
  const auto interval = std::chrono::milliseconds(milliseconds);
  // The first call falls due one full interval after registration, not at once.
  mTimers.push_back({handler, milliseconds, Clock::now() + interval});
  return kResultTrue;
}

tresult PLUGIN_API RunLoopFrame::unregisterTimer(Linux::ITimerHandler* handler) {
  return Unregister(mTimers, handler);
}

void RunLoopFrame::Tick() {
  const std::vector<EventHandler> handlers = mHandlers;
  for (const auto& h : handlers) h.handler->onFDIsSet(h.fd);
  // Copied only after the descriptor handlers ran, so timers they added or removed are already
  // accounted for in this round. The due times are left untouched.
  const std::vector<Timer> timers = mTimers;
  for (const auto& t : timers) t.handler->onTimer();
}

#ifndef _WIN32
void RunLoopFrame::RunUntil(Clock::time_point until, const std::function<void()>& afterRound) {
  while (Clock::now() < until) {
    auto next = until;
    for (const auto& t : mTimers)
      if (t.due < next) next = t.due;
    // The cast drops fractions: 0.6 ms left becomes 0, so poll returns at once and the loop spins
    // briefly until the deadline. An overdue timer gives a negative wait, which is passed as 0
    // because a negative timeout would make poll block without limit.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    // Handlers may unregister themselves from inside a callback, so each
    // round works on a copy.
    const std::vector<EventHandler> handlers = mHandlers;
    std::vector<pollfd> fds;
    // Filled in the order of handlers, so index i means the same entry in both vectors below.
    for (const auto& h : handlers) fds.push_back({h.fd, POLLIN, 0});
    poll(fds.data(), fds.size(), wait > 0 ? static_cast<int>(wait) : 0);
    for (size_t i = 0; i < fds.size(); ++i)
      if (fds[i].revents & POLLIN) handlers[i].handler->onFDIsSet(handlers[i].fd);
    const auto now = Clock::now();
    // Due timers are collected first and called after the loop, because a callback that registers
    // or unregisters a timer would invalidate the iteration over mTimers.
    std::vector<Linux::ITimerHandler*> due;
    for (auto& t : mTimers)
      if (t.due <= now) {
        due.push_back(t.handler);
        // Counted from now rather than from the old deadline, so missed calls are not made up: a
        // 10 ms timer due at 100 and served at 125 is next due at 135.
        t.due = now + std::chrono::milliseconds(t.intervalMs);
      }
    for (auto* t : due) t->onTimer();
    if (afterRound) afterRound();
  }
}
#endif

}  // namespace morvane::host
