/*
 * Keeps the editor's size, draw scale and display scale, sends pointer events to controls, and
 * repaints changed areas into a software back buffer. Each timer tick applies a posted resize,
 * hands parameter values to controls, collects the dirty regions, then draws and presents them.
 * Every change of size or scale goes through ResizeBackBuffer and RescaleControls before an open
 * window is told. Pointer events depend on one shared capture pointer: from press to release, the
 * pressed control alone gets them. Controls, bubbles and resize handle sit in separate lists, so
 * their drawing order and hit order are decided here.
 */
#include "IGraphics.h"

#include <algorithm>
#include <cmath>

#include "EmbeddedResources.h"
#include "IBitmapControl.h"
#include "IBubbleControl.h"
#include "ICornerResizerControl.h"
#include "IGEditorDelegate.h"
#include "IPlugAPIBase.h"
#include "SoftwareRenderer.h"
#include "TrueTypeFont.h"

#ifdef _WIN32
#include <windows.h>
#undef LoadBitmap // winuser.h maps it to LoadBitmapA, which would rename IGraphics::LoadBitmap
#endif

namespace iplug {

namespace {

// Largest resolution scale searched for in the resources ("@4x").
constexpr int kMaxImageScale = 4;

// Colour under everything, seen only where no bitmap covers the window.
constexpr IColor kBackgroundColor(255, 0, 0, 0);

// Adds r while keeping the list free of overlaps, so that no pixel is redrawn twice in one frame.
void AddRegion(std::vector<IRECT>& regions, IRECT r)
{
  if (r.Empty())
    return;
  // Merge with every region it touches until none overlaps.
  bool merged = true;
  // The scan restarts after each merge because the grown r may now reach regions it has already
  // passed. On one row, with 0..10 and 20..30 listed, adding 8..22 gives 0..22 and then 0..30,
  // leaving one region. Each merge removes an entry, so the loop ends.
  while (merged)
  {
    merged = false;
    for (size_t i = 0; i < regions.size(); ++i)
      if (regions[i].Intersects(r))
      {
        r = r.Union(regions[i]);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
  }
  regions.push_back(r);
}

// The editor's drawables in drawing order: the controls in attachment order,
// then the bubbles, then the corner resizer, which stays on top.
struct Drawables
{
  // These are references to the graphics object's own lists, so a Drawables must not outlive it,
  // and func must not attach anything during ForEach.
  const std::vector<std::unique_ptr<IControl>>& controls;
  const std::vector<std::unique_ptr<IBubbleControl>>& bubbles;
  const std::unique_ptr<ICornerResizerControl>& resizer;

  template <typename Func>
  void ForEach(Func&& func) const
  {
    for (const auto& c : controls)
      func(static_cast<IControl&>(*c));
    for (const auto& b : bubbles)
      func(static_cast<IControl&>(*b));
    if (resizer)
      func(static_cast<IControl&>(*resizer));
  }
};

// Pixels a dirty control must have redrawn: where it was last drawn, and
// where it is now unless hidden.
IRECT RegionToRedraw(const IControl& c, float pixelsPerUnit)
{
  // A control moved from x 10..20 to 30..40 yields 10..40, which erases the old picture and paints
  // the new one. A control just hidden yields only its old place.
  IRECT r = c.GetLastDrawnRECT();
  if (!c.IsHidden())
    r = r.Union(c.GetRECT().GetScaled(pixelsPerUnit).GetPixelAligned());
  return r;
}

// Clears one region of the back buffer to the background and draws every
// visible drawable that reaches into it, clipped to it.
void RedrawRegion(const Drawables& drawables, IDrawContext& ctx, const IRECT& region)
{
  // Clearing comes first because translucent controls would otherwise blend over their own
  // previous picture. A control that reaches into two regions is drawn once for each, clipped both
  // times.
  ctx.renderer.SetClip(region);
  ctx.renderer.Clear(kBackgroundColor);
  const IRECT clip = ctx.renderer.GetClip();
  drawables.ForEach([&](IControl& c) {
    if (!c.IsHidden() && c.GetRECT().GetScaled(ctx.pixelsPerUnit).Intersects(clip))
      c.Draw(ctx);
  });
}

// After drawing: the control is clean and remembers the pixels it covers
// (none when hidden), which its next redraw must clear.
void MarkDrawn(IControl& c, float pixelsPerUnit)
{
  c.SetClean();
  // Must be computed exactly as in RegionToRedraw, or a later move or hide would leave stray
  // pixels at the edges.
  c.SetLastDrawnRECT(c.IsHidden() ? IRECT() : c.GetRECT().GetScaled(pixelsPerUnit).GetPixelAligned());
}

} // namespace

// The size and scale given here are taken as they are; the limits apply from the first Resize on.
// An opening scale of 1.2 allows 0.6 to 2.4.
IGraphics::IGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
  : mDelegate(dlg)
  , mWidth(w)
  , mHeight(h)
  , mFPS(fps)
  , mDrawScale(scale)
  , mMinScale(scale * 0.5f)
  , mMaxScale(scale * 2.f)
{
  if (const auto* api = dynamic_cast<const IPlugAPIBase*>(&dlg))
  {
    const Config& c = api->GetConfig();
    // The four configured values are accepted together or not at all: one bad pair leaves the
    // default range of 1 to 16384 for both width and height.
    if (c.plugMinWidth > 0 && c.plugMaxWidth >= c.plugMinWidth && c.plugMinHeight > 0 &&
        c.plugMaxHeight >= c.plugMinHeight)
      mLimits = IGraphicsLimits{c.plugMinWidth, c.plugMaxWidth, c.plugMinHeight, c.plugMaxHeight};
  }
  ResizeBackBuffer();
}

IGraphics::~IGraphics()
{
  // Runs in the destructor body because the controls and bubbles it calls are members, destroyed
  // only after the body ends.
  EndMouseCapture();
}

int IGraphics::WindowWidth() const
{
  // Rounding down before the display scale is applied makes the size a whole number of pixels at
  // display scale 1. For 734 units at 1.2, 880.8 becomes 880, and a display scale of 1.25 gives
  // 1100; without the first rounding it would be 1101.
  const float units = std::floor(static_cast<float>(mWidth) * mDrawScale);
  return static_cast<int>(std::floor(units * mScreenScale + 0.5f));
}

int IGraphics::WindowHeight() const
{
  const float units = std::floor(static_cast<float>(mHeight) * mDrawScale);
  return static_cast<int>(std::floor(units * mScreenScale + 0.5f));
}

void IGraphics::ResizeBackBuffer()
{
  mBackBuffer.Resize(WindowWidth(), WindowHeight());
  mAllDirty = true;
}

// Bubbles and the handle are not marked dirty here: both callers run ResizeBackBuffer first, which
// already requests a full redraw.
void IGraphics::RescaleControls()
{
  for (auto& c : mControls)
  {
    c->OnRescale();
    c->SetDirty();
  }
  for (auto& b : mBubbles)
    b->OnRescale();
  if (mCornerResizer)
    mCornerResizer->OnRescale();
}

EditorSizeLimits IGraphics::SizeLimits() const
{
  EditorSizeLimits limits;
  limits.min = EditorSize{mLimits.minWidth, mLimits.minHeight, mMinScale};
  limits.max = EditorSize{mLimits.maxWidth, mLimits.maxHeight, mMaxScale};
  return limits;
}

void IGraphics::Resize(int w, int h, float scale)
{
  // Constraining before comparing means a request beyond a limit already reached changes nothing.
  // At draw scale 2 with a maximum of 2, asking for 3 at the same size returns below without
  // troubling the host.
  const EditorSize size = SizeLimits().Constrain(EditorSize{w, h, scale}, mDrawScale);
  if (size.width == mWidth && size.height == mHeight && size.scale == mDrawScale)
    return;
  mWidth = size.width;
  mHeight = size.height;
  mDrawScale = size.scale;
  ResizeBackBuffer();
  RescaleControls();
  // With no window open only the stored state changes. The delegate uses this to restore a
  // remembered size before it opens the window.
  if (mWindowOpen)
  {
    PlatformWindowSizeChanged();
    mDelegate.NoteEditorResized(mWidth, mHeight, mDrawScale);
    mDelegate.EditorResizeFromUI(WindowWidth(), WindowHeight());
    if (mWindowSizeListener)
      mWindowSizeListener(WindowWidth(), WindowHeight());
  }
}

void IGraphics::SetScreenScale(float scale)
{
  // Must precede the clamp, which would let a NaN through and turn infinity into the maximum.
  if (!std::isfinite(scale) || scale <= 0.f)
    return;
  // Beyond the bounds a host's factor would ask for a window of no pixels
  // (which X11 refuses with an error that ends the host) or for a back
  // buffer of gigabytes.
  scale = std::clamp(scale, kMinScreenScale, kMaxScreenScale);
  if (scale == mScreenScale)
    return;
  mScreenScale = scale;
  ResizeBackBuffer();
  RescaleControls();
  // Unlike Resize, this does not notify the delegate, since the size in units and the draw scale
  // are unchanged.
  if (mWindowOpen)
  {
    PlatformWindowSizeChanged();
    if (mWindowSizeListener)
      mWindowSizeListener(WindowWidth(), WindowHeight());
  }
}

void IGraphics::AttachCornerResizer(ICornerResizerControl* control, EUIResizerMode mode, bool layoutOnResize)
{
  // Owning the pointer from the first line lets the early return destroy a rejected handle.
  std::unique_ptr<ICornerResizerControl> owned(control);
  if (!owned || mCornerResizer)
    return; // the first handle stays; a second one is destroyed here
  mCornerResizer = std::move(owned);
  mResizerMode = mode;
  mLayoutOnResize = layoutOnResize;
  mCornerResizer->SetDelegate(mDelegate);
  mCornerResizer->SetGraphics(this);
  mCornerResizer->OnInit();
  mCornerResizer->OnRescale();
}

void IGraphics::AttachBackground(const char* fileName)
{
  const IBitmap bitmap = LoadBitmap(fileName, 1, false);
  auto control = std::make_unique<IBitmapControl>(0.f, 0.f, bitmap, kNoParameter);
  control->SetDelegate(mDelegate);
  control->SetGraphics(this);
  control->OnInit();
  control->OnRescale();
  // The front of the list is drawn first and hit last, so the background stays beneath everything.
  // Controls attached earlier move up one index in GetControl.
  mControls.insert(mControls.begin(), std::move(control));
}

bool IGraphics::PlatformSupportsMultiTouch() const
{
#ifdef _WIN32
  return (GetSystemMetrics(SM_DIGITIZER) & NID_MULTI_INPUT) != 0;
#else
  return false;
#endif
}

// Bubbles are outside the control list, so HitTest does not find them and they take no pointer
// events.
void IGraphics::AttachBubbleControl(IBubbleControl* bubble)
{
  std::unique_ptr<IBubbleControl> owned(bubble);
  if (!owned)
    return;
  owned->SetDelegate(mDelegate);
  owned->SetGraphics(this);
  owned->OnInit();
  mBubbles.push_back(std::move(owned));
}

bool IGraphics::LoadFont(const char* fontID, const char* fileName)
{
  if (!fontID || !fileName)
    return false;
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!EmbeddedResources::Find(mModuleHandle, fileName, EmbeddedResources::ResourceTypeOf(fileName).c_str(), data,
                               size))
    return false;
  std::unique_ptr<TrueTypeFont> font = TrueTypeFont::Create(data, size);
  if (!font)
    return false;
  // Loading under an identifier already in use destroys the earlier font, so pointers GetFont
  // returned for it become invalid. A failed load leaves the earlier font in place.
  mFonts[fontID] = std::move(font);
  return true;
}

const TrueTypeFont* IGraphics::GetFont(const char* fontID) const
{
  if (!fontID)
    return nullptr;
  const auto it = mFonts.find(fontID);
  return it == mFonts.end() ? nullptr : it->second.get();
}

IBitmap IGraphics::LoadBitmap(const char* name, int nStates, bool framesAreHorizontal, int targetScale)
{
  if (!name)
    return IBitmap();
  // A display scale of 1.5 rounds up to 2, giving the search order 2, 3, 4, 1: shrinking a larger
  // image is preferred to enlarging a smaller one.
  const int target =
    targetScale > 0 ? targetScale : std::clamp(static_cast<int>(std::ceil(mScreenScale)), 1, kMaxImageScale);
  std::vector<int> order;
  for (int s = target; s <= kMaxImageScale; ++s)
    order.push_back(s);
  for (int s = target - 1; s >= 1; --s)
    order.push_back(s);

  const std::string type = EmbeddedResources::ResourceTypeOf(name);
  for (int s : order)
  {
    std::vector<std::string> candidates{EmbeddedResources::ScaledName(name, s)};
    // The name without a scale suffix counts as scale 1 and is tried after the suffixed one.
    if (s == 1)
      candidates.emplace_back(name);
    for (const std::string& candidate : candidates)
    {
      const uint8_t* data = nullptr;
      size_t size = 0;
      if (!EmbeddedResources::Find(mModuleHandle, candidate.c_str(), type.c_str(), data, size))
        continue;
      // The cache key is the address of the resource data, so requests for one image with
      // different frame counts share one decoded source. A failed decode leaves a null entry, and
      // a later request tries again.
      std::shared_ptr<BitmapSource>& source = mBitmapCache[data];
      if (!source)
        source = BitmapSource::Create(data, size);
      if (!source)
        continue;
      return IBitmap(source, s, nStates, framesAreHorizontal, name);
    }
  }
  return IBitmap();
}

// The control joins the list only after OnInit and OnRescale, so it cannot find itself through
// GetControl during either call. The returned pointer is borrowed; the list owns the control.
IControl* IGraphics::AttachControl(IControl* control, int ctrlTag, const char* group)
{
  if (!control)
    return nullptr;
  control->SetDelegate(mDelegate);
  control->SetGraphics(this);
  control->SetTagAndGroup(ctrlTag, group);
  control->OnInit();
  control->OnRescale();
  control->SetDirty();
  mControls.emplace_back(control);
  return control;
}

IControl* IGraphics::GetControl(int idx) const
{
  if (idx < 0 || idx >= NControls())
    return nullptr;
  return mControls[static_cast<size_t>(idx)].get();
}

// Visits neither bubbles nor the resize handle. func must not attach controls, as growing the
// vector would invalidate the loop.
void IGraphics::ForAllControls(const std::function<void(IControl&)>& func) const
{
  for (const auto& c : mControls)
    func(*c);
}

IBubbleControl* IGraphics::GetBubble(int idx) const
{
  if (idx < 0 || idx >= NBubbles())
    return nullptr;
  return mBubbles[static_cast<size_t>(idx)].get();
}

void IGraphics::ShowBubbleControl(IControl* caller, float x, float y, const std::string& text, float minW,
                                  float minH)
{
  if (mBubbles.empty())
    return;
  mBubbles.front()->ShowBubble(caller, x, y, text, minW, minH);
}

// Every bubble is asked, though only the first is shown by ShowBubbleControl; each gets the caller
// to compare with its own.
void IGraphics::HideBubbles(IControl* caller)
{
  for (auto& b : mBubbles)
    b->HideBubble(caller);
}

void* IGraphics::OpenWindow(void* parent)
{
  void* window = PlatformOpenWindow(parent);
  // Set after the platform call, so a size or scale change made during that call does not notify a
  // half-opened window. It is set even when the result is null, as for an off-screen editor.
  mWindowOpen = true;
  mAllDirty = true;
  return window;
}

void IGraphics::CloseWindow()
{
  if (!mWindowOpen)
    return;
  // The drag ends first, while the window still exists. The listener is dropped before the
  // platform closes the window and must be set again for another opening.
  EndMouseCapture();
  mMouseOver = nullptr;
  mWindowSizeListener = nullptr;
  PlatformCloseWindow();
  mWindowOpen = false;
}

IControl* IGraphics::HitTest(float x, float y) const
{
  if (mCornerResizer && !mCornerResizer->IsHidden() && mCornerResizer->GetRECT().Contains(x, y))
    return mCornerResizer.get();
  // Walks backwards because later controls are drawn on top, so the topmost visible one wins.
  // Controls that ignore the mouse let the event through to those below.
  for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
  {
    IControl* c = it->get();
    if (!c->IsHidden() && !c->GetIgnoreMouse() && c->GetRECT().Contains(x, y))
      return c;
  }
  return nullptr;
}

void IGraphics::EndMouseCapture()
{
  IControl* c = mMouseCapture;
  if (!c)
    return;
  // Cleared before the control is called, so a nested call finds no capture and cannot release it
  // twice. No real pointer position exists here, so the control's centre stands in.
  mMouseCapture = nullptr;
  c->OnMouseUp(c->GetRECT().MW(), c->GetRECT().MH(), IMouseMod{});
  c->SetMouseIsDown(false);
  HideBubbles(c);
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  if (mMouseCapture)
    return; // a second button while one is held
  IControl* c = HitTest(x, y);
  if (!c)
    return;
  // Capture and held state are set before the handler runs, so delegate values arriving during it
  // are already kept aside.
  mMouseCapture = c;
  c->SetMouseIsDown(true);
  c->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  IControl* c = mMouseCapture;
  if (!c)
    return;
  // The control handles the release before its held state ends, so an edit it makes there can
  // still replace a delegate value kept aside.
  c->OnMouseUp(x, y, mod);
  c->SetMouseIsDown(false);
  // Must be cleared before the OnMouseOver below, which does nothing during a capture. That call
  // updates the hover for wherever the drag ended.
  mMouseCapture = nullptr;
  HideBubbles(c);
  OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  // Goes to the captured control even when the pointer is outside its rectangle.
  if (mMouseCapture)
    mMouseCapture->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  if (!mEnableMouseOver || mMouseCapture)
    return;
  IControl* c = HitTest(x, y);
  if (c != mMouseOver && mMouseOver)
    mMouseOver->OnMouseOut();
  mMouseOver = c;
  if (c)
    c->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOut()
{
  // During a drag the hovered control is remembered, so that the release can send it OnMouseOut if
  // the pointer ended elsewhere.
  if (mMouseOver && !mMouseCapture)
  {
    mMouseOver->OnMouseOut();
    mMouseOver = nullptr;
  }
}

void IGraphics::SetMouseCursor(ECursor cursor)
{
  if (cursor == mCursor)
    return;
  mCursor = cursor;
  if (mWindowOpen)
    PlatformSetCursor(cursor);
}

void IGraphics::SetAllControlsDirty()
{
  mAllDirty = true;
}

bool IGraphics::IsDirty(std::vector<IRECT>& regions) const
{
  regions.clear();
  const IRECT window(0.f, 0.f, static_cast<float>(mBackBuffer.Width()), static_cast<float>(mBackBuffer.Height()));
  if (window.Empty())
    return false;
  if (mAllDirty)
  {
    regions.push_back(window);
    return true;
  }
  const float s = GetPixelsPerUnit();
  Drawables{mControls, mBubbles, mCornerResizer}.ForEach([&](const IControl& c) {
    // Clipping to the window leaves an empty region for a control wholly outside it, which
    // AddRegion discards.
    if (c.IsDirty())
      AddRegion(regions, RegionToRedraw(c, s).Intersect(window));
  });
  return !regions.empty();
}

void IGraphics::Draw(const std::vector<IRECT>& regions)
{
  SoftwareRenderer renderer(mBackBuffer);
  IDrawContext ctx{renderer, GetPixelsPerUnit()};
  const Drawables drawables{mControls, mBubbles, mCornerResizer};
  for (const IRECT& region : regions)
    RedrawRegion(drawables, ctx, region);
  // Marks every drawable clean, not just those inside the regions, so callers must pass all the
  // regions IsDirty reported or pending changes would be lost.
  drawables.ForEach([&](IControl& c) { MarkDrawn(c, ctx.pixelsPerUnit); });
  mAllDirty = false;
}

void IGraphics::DrawAll()
{
  mAllDirty = true;
  std::vector<IRECT> regions;
  if (IsDirty(regions))
    Draw(regions);
}

bool IGraphics::OnFrameTimer()
{
  int w = 0, h = 0;
  float scale = 0.f;
  // The resize comes first so that new values are drawn at the new size within the same frame. A
  // zero in any of the three means there is no usable size.
  if (mDelegate.TakePendingResize(w, h, scale) && w != 0 && h != 0 && scale != 0.f)
    Resize(w, h, scale);
  // Must run before IsDirty, since delivering values is what marks controls dirty; otherwise they
  // would show one frame late.
  mDelegate.DrainPublishedValues(*this);
  std::vector<IRECT> regions;
  if (!IsDirty(regions))
    return false;
  Draw(regions);
  if (mWindowOpen)
    PlatformPresent(regions);
  return true;
}

} // namespace iplug
