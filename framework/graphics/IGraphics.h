#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EditorSize.h"
#include "IBitmap.h"
#include "IControl.h"
#include "IRECT.h"
#include "PixelBuffer.h"

namespace iplug {

class IBubbleControl;
class ICornerResizerControl;
class IGEditorDelegate;
class TrueTypeFont;

enum class EUIResizerMode
{
  Scale, // the handle changes the draw scale only
  Size   // the handle changes the unscaled size
};

enum class ECursor
{
  ARROW,
  SIZENWSE
};

// The display scales an editor draws at (SetScreenScale), and the content
// scales a host may ask for: every scale the systems offer (Windows: 100 % to
// 500 %; fractional scales on Linux). Far outside it the editor's pixel size
// would not fit its integers, or its back buffer would take gigabytes.
constexpr float kMinScreenScale = 0.25f;
constexpr float kMaxScreenScale = 5.f;

// Limits of every resize of the unscaled size, in units. The graphics takes
// them from the plug-in's configuration (minimum and maximum editor width and
// height) when its delegate has one.
struct IGraphicsLimits
{
  int minWidth = 1;
  int maxWidth = 16384;
  int minHeight = 1;
  int maxHeight = 16384;
};

// The editor's graphics: its size in units, its draw scale (fixed bounds of
// 0.5 and 2 times the opening scale), the display's scale, the control list,
// the bubble list, the resize handle, loaded bitmaps and fonts, pointer
// routing and drawing.
//
// Lifecycle: the editor delegate creates it, opens its window, runs the
// layout once, and destroys it when the editor closes; it owns every control
// attached to it. Everything here runs on the UI thread. Drawing is done in
// software into a back buffer of WindowWidth() x WindowHeight() pixels; only
// the regions of dirty controls are redrawn, when the frame timer fires
// (FPS() times per second).
//
// Subclasses are the platform windows: they implement the Platform* hooks
// and turn window events into the On* calls below.
class IGraphics
{
public:
  IGraphics(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.f);
  virtual ~IGraphics();

  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;
  IGraphics(IGraphics&&) = delete;
  IGraphics& operator=(IGraphics&&) = delete;

  // --- geometry -------------------------------------------------------------
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }
  float GetDrawScale() const { return mDrawScale; }
  float GetMinScale() const { return mMinScale; }
  float GetMaxScale() const { return mMaxScale; }
  float GetScreenScale() const { return mScreenScale; }
  // Device pixels per unit: draw scale x display scale.
  float GetPixelsPerUnit() const { return mDrawScale * mScreenScale; }
  // Window size in device pixels: int(size x draw scale) x display scale,
  // 880 x 374 for 734 x 312 at 1.2 on a 1x display.
  int WindowWidth() const;
  int WindowHeight() const;
  IRECT GetBounds() const { return IRECT(0.f, 0.f, static_cast<float>(mWidth), static_cast<float>(mHeight)); }
  // The bounds of every resize: the size limits and the draw scale's bounds.
  EditorSizeLimits SizeLimits() const;

  IGEditorDelegate* GetDelegate() const { return &mDelegate; }
  void SetWinModuleHandle(void* handle) { mModuleHandle = handle; }
  void* GetWinModuleHandle() const { return mModuleHandle; }

  // Clamps width, height and scale to SizeLimits() (a scale that is not a
  // number keeps the current one) and does nothing when none changes.
  // Otherwise the back buffer and window follow, the controls are rescaled
  // and redrawn, the delegate learns the new size and the host is asked for
  // the new window size.
  void Resize(int w, int h, float scale);
  // The display's scale (1 at 96 dpi, 2 at 192 dpi), clamped to
  // kMinScreenScale .. kMaxScreenScale; a scale that is not a positive
  // number is ignored.
  void SetScreenScale(float scale);
  // What the platform says the display's scale is for the open window's
  // monitor, or for the screen while no window is open; 1 where it says
  // nothing. The format wrappers apply it when the host gives no scale.
  // UI thread.
  virtual float PlatformDisplayScale() const { return 1.f; }

  // Called with the new window size in pixels whenever an open window's
  // pixel size changes (resize or display scale), after the window itself
  // has followed. The VST3 view asks its host for the new size from here.
  using WindowSizeListener = std::function<void(int widthPx, int heightPx)>;
  void SetWindowSizeListener(WindowSizeListener listener) { mWindowSizeListener = std::move(listener); }

  // --- what the layout attaches -----------------------------------------------
  // Takes ownership. A second handle is destroyed at once; the first, its
  // mode and the relayout flag stay.
  void AttachCornerResizer(ICornerResizerControl* control, EUIResizerMode mode, bool layoutOnResize);
  // Loads the bitmap with one frame and inserts an IBitmapControl at 0, 0,
  // bound to no parameter, at the front of the control list.
  void AttachBackground(const char* fileName);
  void EnableMouseOver(bool enable) { mEnableMouseOver = enable; }
  bool MouseOverEnabled() const { return mEnableMouseOver; }
  void EnableMultiTouch(bool enable) { mEnableMultiTouch = enable; }
  bool MultiTouchEnabled() const { return mEnableMultiTouch; }
  // Whether the platform offers multi-touch input (always false on Linux).
  bool PlatformSupportsMultiTouch() const;
  // Takes ownership; the bubble goes to the bubble list.
  void AttachBubbleControl(IBubbleControl* bubble);
  // Loads a TrueType font from the module's resources under an identifier.
  bool LoadFont(const char* fontID, const char* fileName);
  // Finds "<base>@<s>x<.ext>" among the module's resources of type EXT,
  // starting at targetScale (0: the display's scale) and trying larger, then
  // smaller scales. The empty bitmap when nothing is found.
  IBitmap LoadBitmap(const char* name, int nStates = 1, bool framesAreHorizontal = false, int targetScale = 0);
  // Takes ownership: sets the control's delegate and graphics, lets it
  // initialise and fit itself to the current scale, appends it. Returns it.
  IControl* AttachControl(IControl* control, int ctrlTag = kNoTag, const char* group = "");

  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int idx) const;
  void ForAllControls(const std::function<void(IControl&)>& func) const;
  ICornerResizerControl* GetCornerResizer() const { return mCornerResizer.get(); }
  EUIResizerMode GetResizerMode() const { return mResizerMode; }
  bool GetLayoutOnResize() const { return mLayoutOnResize; }
  int NBubbles() const { return static_cast<int>(mBubbles.size()); }
  IBubbleControl* GetBubble(int idx) const;
  const TrueTypeFont* GetFont(const char* fontID) const;

  // Shows the first bubble for caller; nothing when there is no bubble.
  void ShowBubbleControl(IControl* caller, float x, float y, const std::string& text, float minW, float minH);
  // Hides bubbles shown for caller.
  void HideBubbles(IControl* caller);

  // --- window ----------------------------------------------------------------
  // Opens the platform window as a child of parent (none when parent is
  // null: an off-screen editor). Returns the window or null.
  void* OpenWindow(void* parent);
  void CloseWindow();
  bool WindowIsOpen() const { return mWindowOpen; }

  // --- pointer input, in units -------------------------------------------------
  void OnMouseDown(float x, float y, const IMouseMod& mod);
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  // Pointer moved with no button held.
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  // Pointer left the window.
  void OnMouseOut();
  IControl* GetMouseCapture() const { return mMouseCapture; }

  void SetMouseCursor(ECursor cursor);
  ECursor GetMouseCursor() const { return mCursor; }

  // --- drawing -----------------------------------------------------------------
  void SetAllControlsDirty();
  // The device-pixel regions to redraw (none when nothing changed).
  bool IsDirty(std::vector<IRECT>& regions) const;
  // Redraws the regions into the back buffer and marks everything clean.
  void Draw(const std::vector<IRECT>& regions);
  // Redraws the whole window.
  void DrawAll();
  const PixelBuffer& GetBackBuffer() const { return mBackBuffer; }

  // The frame timer (UI thread): applies a resize posted from another
  // thread, hands the audio thread's published values to their controls,
  // redraws what changed and shows it. Returns whether anything was drawn.
  bool OnFrameTimer();

protected:
  // Platform hooks, UI thread.
  virtual void* PlatformOpenWindow(void* parent) = 0;
  virtual void PlatformCloseWindow() = 0;
  // Shows the given regions of the back buffer in the window.
  virtual void PlatformPresent(const std::vector<IRECT>& regions) = 0;
  // The window size in pixels changed (WindowWidth(), WindowHeight()).
  virtual void PlatformWindowSizeChanged() = 0;
  virtual void PlatformSetCursor(ECursor cursor) = 0;

private:
  IControl* HitTest(float x, float y) const;
  // Ends a drag that no release will end (the editor closes or goes away
  // while the button is held) as a release would: the control closes the
  // host's edit gesture and shows what the delegate sent meanwhile.
  void EndMouseCapture();
  void RescaleControls();
  void ResizeBackBuffer();

  IGEditorDelegate& mDelegate;
  IGraphicsLimits mLimits;
  int mWidth;
  int mHeight;
  int mFPS;
  float mDrawScale;
  float mMinScale;
  float mMaxScale;
  float mScreenScale = 1.f;
  void* mModuleHandle = nullptr;

  std::vector<std::unique_ptr<IControl>> mControls;
  std::vector<std::unique_ptr<IBubbleControl>> mBubbles;
  std::unique_ptr<ICornerResizerControl> mCornerResizer;
  EUIResizerMode mResizerMode = EUIResizerMode::Scale;
  bool mLayoutOnResize = false;
  bool mEnableMouseOver = false;
  bool mEnableMultiTouch = false;

  std::map<std::string, std::unique_ptr<TrueTypeFont>> mFonts;
  std::map<const uint8_t*, std::shared_ptr<BitmapSource>> mBitmapCache;

  WindowSizeListener mWindowSizeListener;
  IControl* mMouseCapture = nullptr;
  IControl* mMouseOver = nullptr;
  ECursor mCursor = ECursor::ARROW;

  PixelBuffer mBackBuffer;
  bool mAllDirty = true;
  bool mWindowOpen = false;
};

} // namespace iplug
