#include "IPlugVST3View.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "IPlugVST3.h"
#include "graphics/IGraphics.h"
#ifndef _WIN32
#include "graphics/IGraphicsLinux.h"
#endif

using namespace Steinberg;

namespace iplug {

namespace {

// Frame timer period: 60 frames per second.
constexpr Linux::TimerInterval kFrameIntervalMs = 16;


// The far edge of a span of length extent starting at origin, with origin
// moved back where the edge would not fit an int32.
void PlaceSpan(int32& origin, int32& edge, int extent)
{
  const int32 span = extent > 0 ? extent : 0;
  constexpr int32 kMax = (std::numeric_limits<int32>::max)(); // parenthesised: windows.h may define max
  if (origin > kMax - span)
    origin = kMax - span;
  edge = origin + span;
}

#ifdef _WIN32
constexpr const char8* kPlatformType = kPlatformTypeHWND;
#else
constexpr const char8* kPlatformType = kPlatformTypeX11EmbedWindowID;
#endif

FUnknown* PlugUnknown(IPlugVST3& plug)
{
  return static_cast<Vst::IAudioProcessor*>(&plug);
}

} // namespace

// Run-loop callbacks are separate reference-counted objects: the host holds
// them until they are unregistered, possibly longer than the view. The view
// detaches them when it goes, so a late call from the host does nothing.
template <class Derived, class Interface>
class RunLoopCallback : public Interface
{
public:
  explicit RunLoopCallback(IPlugVST3View* view) : mView(view) {}
  RunLoopCallback(const RunLoopCallback&) = delete;
  RunLoopCallback& operator=(const RunLoopCallback&) = delete;

  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override
  {
    if (!obj)
      return kInvalidArgument;
    if (QueryAs<Interface>(this, _iid, obj) || QueryAs<FUnknown>(this, _iid, obj))
      return kResultOk;
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return mRefCount.AddRef(); }
  uint32 PLUGIN_API release() override
  {
    const uint32 n = mRefCount.Release();
    if (n == 0)
      delete static_cast<Derived*>(this);
    return n;
  }
  void Detach() { mView = nullptr; }

protected:
  ~RunLoopCallback() = default;
  IPlugVST3View* mView;

private:
  RefCount mRefCount;
};

class IPlugVST3View::EventHandler final
  : public RunLoopCallback<IPlugVST3View::EventHandler, Linux::IEventHandler>
{
public:
  using RunLoopCallback::RunLoopCallback;
  // UI thread, from the host's run loop.
  void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override
  {
    if (mView)
      mView->OnConnectionReadable();
  }

private:
  friend class RunLoopCallback<EventHandler, Linux::IEventHandler>;
  ~EventHandler() = default;
};

class IPlugVST3View::TimerHandler final
  : public RunLoopCallback<IPlugVST3View::TimerHandler, Linux::ITimerHandler>
{
public:
  using RunLoopCallback::RunLoopCallback;
  // UI thread, from the host's run loop.
  void PLUGIN_API onTimer() override
  {
    if (mView)
      mView->OnFrameTimer();
  }

private:
  friend class RunLoopCallback<TimerHandler, Linux::ITimerHandler>;
  ~TimerHandler() = default;
};

IPlugVST3View::IPlugVST3View(IPlugVST3& plug) : mPlug(plug)
{
  PlugUnknown(mPlug)->addRef();
}

IPlugVST3View::~IPlugVST3View()
{
  Teardown();
  if (mRunLoop)
    mRunLoop->release();
  PlugUnknown(mPlug)->release();
}

tresult PLUGIN_API IPlugVST3View::queryInterface(const TUID _iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  if (QueryAs<IPlugView>(this, _iid, obj) || QueryAs<IPlugViewContentScaleSupport>(this, _iid, obj))
    return kResultOk;
  if (IIDEquals(_iid, FUnknown::iid))
  {
    IPlugView* p = this;
    p->addRef();
    *obj = p;
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API IPlugVST3View::addRef()
{
  return mRefCount.AddRef();
}

uint32 PLUGIN_API IPlugVST3View::release()
{
  const uint32 n = mRefCount.Release();
  if (n == 0)
    delete this;
  return n;
}

tresult PLUGIN_API IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
  return type && std::strcmp(type, kPlatformType) == 0 ? kResultTrue : kResultFalse;
}

IGraphics* IPlugVST3View::Graphics() const
{
  return mPlug.GetUI();
}

float IPlugVST3View::DisplayScaleFor(const IGraphics& g) const
{
  return mHostGaveScale ? mContentScale : g.PlatformDisplayScale();
}

tresult PLUGIN_API IPlugVST3View::attached(void* parent, FIDString type)
{
  if (!parent || isPlatformTypeSupported(type) != kResultTrue)
    return kInvalidArgument;
  if (mAttached)
    return kResultFalse;
  // One editor per plug-in: while another view has it open this view is
  // refused, and must not close that view's editor on the way out.
  if (Graphics() != nullptr)
    return kResultFalse;
  if (!mPlug.OpenWindow(parent) || !Graphics())
  {
    // No window (no display, or no editor): leave nothing half open.
    mPlug.CloseWindow();
    return kResultFalse;
  }
  mAttached = true;
  IGraphics* g = Graphics();
  g->SetScreenScale(DisplayScaleFor(*g));
  g->SetWindowSizeListener([this](int w, int h) { RequestHostSize(w, h); });

#ifndef _WIN32
  // Linux hosts drive the editor through their run loop.
  auto* x11Graphics = dynamic_cast<IGraphicsLinux*>(g);
  if (mRunLoop && x11Graphics)
  {
    mEventHandler = new EventHandler(this);
    mTimerHandler = new TimerHandler(this);
    if (mRunLoop->registerEventHandler(mEventHandler, x11Graphics->GetConnectionFD()) != kResultOk)
    {
      mEventHandler->release();
      mEventHandler = nullptr;
    }
    if (mRunLoop->registerTimer(mTimerHandler, kFrameIntervalMs) != kResultOk)
    {
      mTimerHandler->release();
      mTimerHandler = nullptr;
    }
  }
#endif
  // The opening may have applied a remembered size other than the one getSize reported.
  RequestHostSize(g->WindowWidth(), g->WindowHeight());
  return kResultOk;
}

void IPlugVST3View::Teardown()
{
  if (mRunLoop)
  {
    if (mEventHandler)
      mRunLoop->unregisterEventHandler(mEventHandler);
    if (mTimerHandler)
      mRunLoop->unregisterTimer(mTimerHandler);
  }
  if (mEventHandler)
  {
    mEventHandler->Detach();
    mEventHandler->release();
    mEventHandler = nullptr;
  }
  if (mTimerHandler)
  {
    mTimerHandler->Detach();
    mTimerHandler->release();
    mTimerHandler = nullptr;
  }
  if (mAttached)
  {
    mPlug.CloseWindow();
    mAttached = false;
  }
}

tresult PLUGIN_API IPlugVST3View::removed()
{
  if (!mAttached)
    return kResultFalse;
  Teardown();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onWheel(float)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyDown(char16, int16, int16)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyUp(char16, int16, int16)
{
  return kResultFalse;
}

void IPlugVST3View::CurrentPixelSize(int& width, int& height) const
{
  if (IGraphics* g = Graphics())
  {
    width = g->WindowWidth();
    height = g->WindowHeight();
    return;
  }
  // Closed: the size the next opening will have, from a graphics object that
  // is made, sized as the opening would size it, and dropped again.
  width = height = 0;
  if (!mPlug.mMakeGraphicsFunc)
    return;
  std::unique_ptr<IGraphics> probe(mPlug.mMakeGraphicsFunc());
  if (!probe)
    return;
  int w = 0, h = 0;
  float scale = 0.f;
  mPlug.GetRememberedEditorSize(w, h, scale);
  if (w != 0 && h != 0 && scale != 0.f)
    probe->Resize(w, h, scale);
  probe->SetScreenScale(DisplayScaleFor(*probe));
  width = probe->WindowWidth();
  height = probe->WindowHeight();
}

tresult PLUGIN_API IPlugVST3View::getSize(ViewRect* size)
{
  if (!size)
    return kInvalidArgument;
  int w = 0, h = 0;
  CurrentPixelSize(w, h);
  if (w <= 0 || h <= 0)
    return kResultFalse;
  *size = ViewRect{0, 0, w, h};
  mReportedWidth = w;
  mReportedHeight = h;
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3View::onSize(ViewRect* newSize)
{
  // The host confirms a size; the editor's own window already has it.
  return newSize ? kResultTrue : kInvalidArgument;
}

tresult PLUGIN_API IPlugVST3View::onFocus(TBool)
{
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3View::setFrame(IPlugFrame* frame)
{
  mFrame = frame;
  if (!frame)
    return kResultTrue; // the run loop stays for removed()
  void* loop = nullptr;
  if (frame->queryInterface(Linux::IRunLoop::iid.data(), &loop) == kResultOk && loop)
  {
    if (mRunLoop && !mAttached)
    {
      mRunLoop->release();
      mRunLoop = nullptr;
    }
    if (!mRunLoop)
      mRunLoop = static_cast<Linux::IRunLoop*>(loop);
    else
      static_cast<Linux::IRunLoop*>(loop)->release();
  }
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3View::canResize()
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::checkSizeConstraint(ViewRect* rect)
{
  if (!rect)
    return kInvalidArgument;
  int w = 0, h = 0;
  CurrentPixelSize(w, h);
  // The editor's size wherever the host puts it, even at the far end of the
  // coordinate range.
  PlaceSpan(rect->left, rect->right, w);
  PlaceSpan(rect->top, rect->bottom, h);
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3View::setContentScaleFactor(ScaleFactor factor)
{
  // Refused (not a number, or outside the range): the current scale stays.
  if (!(factor >= kMinScreenScale && factor <= kMaxScreenScale))
    return kInvalidArgument;
  mContentScale = factor;
  mHostGaveScale = true;
  if (IGraphics* g = Graphics())
    g->SetScreenScale(factor); // the size listener asks the host
  return kResultTrue;
}

void IPlugVST3View::RequestHostSize(int width, int height)
{
  if (!mFrame || (width == mReportedWidth && height == mReportedHeight))
    return;
  mReportedWidth = width;
  mReportedHeight = height;
  ViewRect rect{0, 0, width, height};
  mFrame->resizeView(this, &rect);
}

void IPlugVST3View::OnConnectionReadable()
{
#ifndef _WIN32
  if (auto* g = dynamic_cast<IGraphicsLinux*>(Graphics()))
    g->ProcessEvents();
#endif
}

void IPlugVST3View::OnFrameTimer()
{
#ifndef _WIN32
  if (auto* g = dynamic_cast<IGraphicsLinux*>(Graphics()))
  {
    g->ProcessEvents();
    g->OnFrameTimer();
  }
#endif
}

} // namespace iplug
