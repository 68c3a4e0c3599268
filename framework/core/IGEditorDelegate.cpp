#include "IGEditorDelegate.h"

#include <cmath>

namespace iplug {

static_assert(std::atomic<double>::is_always_lock_free, "the meter hand-off needs lock-free doubles");
static_assert(std::atomic<bool>::is_always_lock_free, "the meter hand-off needs lock-free flags");

IGEditorDelegate::IGEditorDelegate(int nParams)
  : IEditorDelegate(nParams)
  , mPublishedValues(new std::atomic<double>[static_cast<size_t>(NParams())])
  , mPublishedFresh(new std::atomic<bool>[static_cast<size_t>(NParams())])
{
  for (int i = 0; i < NParams(); ++i)
  {
    mPublishedValues[static_cast<size_t>(i)].store(0.0, std::memory_order_relaxed);
    mPublishedFresh[static_cast<size_t>(i)].store(false, std::memory_order_relaxed);
  }
}

IGEditorDelegate::~IGEditorDelegate()
{
  if (mGraphics != nullptr && mGraphicsOps != nullptr)
    mGraphicsOps->close(*this);
}

void IGEditorDelegate::PublishValueToBoundControls(int paramIdx, double normalized) noexcept
{
  if (paramIdx < 0 || paramIdx >= NParams())
    return;
  const auto i = static_cast<size_t>(paramIdx);
  mPublishedValues[i].store(normalized, std::memory_order_relaxed);
  mPublishedFresh[i].store(true, std::memory_order_release);
}

bool IGEditorDelegate::TakePublishedValue(int paramIdx, double& normalized) noexcept
{
  if (paramIdx < 0 || paramIdx >= NParams())
    return false;
  const auto i = static_cast<size_t>(paramIdx);
  if (!mPublishedFresh[i].exchange(false, std::memory_order_acquire))
    return false;
  normalized = mPublishedValues[i].load(std::memory_order_relaxed);
  return true;
}

void IGEditorDelegate::GetRememberedEditorSize(int& width, int& height, float& scale) const noexcept
{
  const EditorSize size = mRememberedSize.Load();
  width = size.width;
  height = size.height;
  scale = size.scale;
}

void IGEditorDelegate::SetRememberedEditorSize(int width, int height, float scale) noexcept
{
  mRememberedSize.Store(EditorSize{width, height, scale});
}

bool IGEditorDelegate::GetOpenEditorSize(int& width, int& height, float& scale) const noexcept
{
  if (!EditorIsOpen())
    return false;
  const EditorSize size = mOpenSize.Load();
  width = size.width;
  height = size.height;
  scale = size.scale;
  return true;
}

bool IGEditorDelegate::ResizeOpenEditor(int width, int height, float scale)
{
  if (!EditorIsOpen())
    return false;
  if (OnEditorThread() && mGraphics != nullptr && mGraphicsOps != nullptr)
  {
    mGraphicsOps->resize(*this, width, height, scale);
    return true;
  }
  // Another thread: the size the resize will give is known now, so a state
  // written before the UI thread's next frame already holds it.
  EditorSizeLimits limits;
  limits.min = mMinSize.Load();
  limits.max = mMaxSize.Load();
  const EditorSize size = limits.Constrain(EditorSize{width, height, scale}, mOpenSize.Load().scale);
  mPendingResize.Store(size);
  mOpenSize.Store(size);
  mResizePending.store(true);
  // An editor that closed meanwhile either took the request when closing or
  // closed before it was posted; then it is remembered here, after the
  // closing's own remembered size.
  if (!mEditorOpen.load())
    mRememberedSize.Store(size);
  return true;
}

void IGEditorDelegate::NoteEditorOpened(int width, int height, float scale, const EditorSizeLimits& limits) noexcept
{
  mEditorThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
  mMinSize.Store(limits.min);
  mMaxSize.Store(limits.max);
  mOpenSize.Store(EditorSize{width, height, scale});
  // A resize still pending was posted after the last closing took its own:
  // it is the newest request, and the new editor's first frame applies it.
  mEditorOpen.store(true);
}

void IGEditorDelegate::NoteEditorResized(int width, int height, float scale) noexcept
{
  mOpenSize.Store(EditorSize{width, height, scale});
}

void IGEditorDelegate::NoteEditorClosed(int width, int height, float scale) noexcept
{
  mEditorOpen.store(false);
  mRememberedSize.Store(EditorSize{width, height, scale});
  // A resize posted from another thread and not yet applied is the newest
  // size: the next opening uses it.
  if (mResizePending.exchange(false))
    mRememberedSize.Store(mPendingResize.Load());
}

bool IGEditorDelegate::TakePendingResize(int& width, int& height, float& scale) noexcept
{
  if (!mResizePending.exchange(false))
    return false;
  const EditorSize size = mPendingResize.Load();
  width = size.width;
  height = size.height;
  scale = size.scale;
  return true;
}

bool IGEditorDelegate::OnEditorThread() const noexcept
{
  return mEditorThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

} // namespace iplug
