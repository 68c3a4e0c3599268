#pragma once
// Editor delegate with graphics: editor functions, editor lifecycle,
// remembered editor size and the meter hand-off from the audio thread.
//
// Lifecycle: the plug-in's constructor stores mMakeGraphicsFunc and
// mLayoutFunc. On the UI thread OpenWindow creates the graphics object (when
// none exists), applies the remembered size when all three values are
// non-zero, opens the window, runs the layout function once and sends every
// parameter's value to its controls; CloseWindow remembers the size and scale,
// closes the window and destroys the graphics object. The graphics object is
// present exactly while an editor is open.
//
// Threads: the graphics object belongs to the UI thread. Other threads see
// the editor only through atomics: EditorIsOpen(), the open editor's size
// mirror, the remembered size and the per-parameter hand-off slots.
//
// Layers: this class is part of the framework core, which links no graphics.
// The bodies that touch the graphics object (OpenWindow, CloseWindow,
// DrainPublishedValues) belong to the graphics library
// (graphics/IGEditorDelegateGraphics.cpp); OpenWindow installs the
// EditorGraphicsOps through which the core closes or resizes the editor it
// opened. A program that links only the core never opens an editor.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "EditorSize.h"
#include "EditorSizeSlot.h"
#include "IEditorDelegate.h"

namespace iplug {

class IGEditorDelegate;
class IGraphics;

// The graphics library's operations on an open editor, as the core calls them.
struct EditorGraphicsOps
{
  // UI thread: CloseWindow.
  void (*close)(IGEditorDelegate& delegate);
  // UI thread: resizes the graphics object now; it reports the result
  // through NoteEditorResized.
  void (*resize)(IGEditorDelegate& delegate, int width, int height, float scale);
};

class IGEditorDelegate : public IEditorDelegate
{
public:
  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  // Set once by the plug-in's constructor; called on the UI thread by OpenWindow.
  std::function<IGraphics*()> mMakeGraphicsFunc;
  std::function<void(IGraphics*)> mLayoutFunc;

  // UI thread: the graphics object, present exactly while an editor is open.
  IGraphics* GetUI() noexcept { return mGraphics; }
  const IGraphics* GetUI() const noexcept { return mGraphics; }

  // UI thread (bodies in the graphics library). OpenWindow returns the
  // platform window (nullptr when none was made); pParent may be null for an
  // off-screen editor.
  void* OpenWindow(void* pParent);
  void CloseWindow();
  // UI thread, from the graphics' frame timer: hands each value published
  // since the last drain to every control bound to that parameter.
  void DrainPublishedValues(IGraphics& graphics);

  // Any thread; an atomic read.
  bool EditorIsOpen() const noexcept { return mEditorOpen.load(std::memory_order_relaxed); }

  // Audio thread; an atomic store per call, never waits or allocates.
  void PublishValueToBoundControls(int paramIdx, double normalized) noexcept;
  // UI thread: takes the latest value published for paramIdx since the last
  // take; false when there is none.
  bool TakePublishedValue(int paramIdx, double& normalized) noexcept;

  // State or UI thread: the size remembered for the next opening
  // (0, 0, 0 until an editor closed or a state set it).
  void GetRememberedEditorSize(int& width, int& height, float& scale) const noexcept;
  void SetRememberedEditorSize(int width, int height, float scale) noexcept;

  // State or UI thread: the open editor's width, height and draw scale;
  // false (values untouched) when no editor is open.
  bool GetOpenEditorSize(int& width, int& height, float& scale) const noexcept;
  // State or UI thread: resizes the open editor, clamped to the limits the
  // editor opened with. On the UI thread it resizes at once. On another
  // thread it takes effect at once for GetOpenEditorSize (so a state written
  // right after holds it) and posts the request, which the UI thread applies
  // at its next frame; an editor that closes first remembers the request.
  // False when no editor is open.
  bool ResizeOpenEditor(int width, int height, float scale);

  // For the graphics layer, UI thread: record the editor's opening (with the
  // bounds its resizes clamp to), each change of its size or scale, and its
  // closing (which remembers the size, or a resize posted and not yet
  // applied).
  void NoteEditorOpened(int width, int height, float scale,
                        const EditorSizeLimits& limits = EditorSizeLimits()) noexcept;
  void NoteEditorResized(int width, int height, float scale) noexcept;
  void NoteEditorClosed(int width, int height, float scale) noexcept;
  // UI thread: takes a resize posted from another thread; false when none.
  bool TakePendingResize(int& width, int& height, float& scale) noexcept;
  // Whether the calling thread is the one that last opened the editor.
  bool OnEditorThread() const noexcept;

protected:
  // Owned; created by OpenWindow, destroyed by CloseWindow (and by the
  // destructor through CloseWindow when an editor is still open).
  IGraphics* mGraphics = nullptr;
  // Installed by OpenWindow together with the first graphics object.
  const EditorGraphicsOps* mGraphicsOps = nullptr;

private:
  std::atomic<bool> mEditorOpen{false};
  std::atomic<std::thread::id> mEditorThread{std::thread::id()};
  EditorSizeSlot mOpenSize;
  EditorSizeSlot mRememberedSize;
  EditorSizeSlot mPendingResize;
  // Sequentially consistent: a state thread posting a resize and the UI
  // thread closing the editor each see the other's step (see ResizeOpenEditor).
  std::atomic<bool> mResizePending{false};
  // The open editor's resize bounds.
  EditorSizeSlot mMinSize;
  EditorSizeSlot mMaxSize;

  // One hand-off slot per parameter: the latest value and whether it is new.
  std::unique_ptr<std::atomic<double>[]> mPublishedValues;
  std::unique_ptr<std::atomic<bool>[]> mPublishedFresh;
};

} // namespace iplug
