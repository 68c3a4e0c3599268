#pragma once

#include <functional>
#include <vector>

#include "IRECT.h"

namespace iplug {

class IControl;
class IGEditorDelegate;
class IGraphics;
class IParam;
class SoftwareRenderer;

// A control's action function: run after each user edit of its value, once
// the new value has been passed on to the parameter.
using IActionFunction = std::function<void(IControl*)>;

constexpr int kNoParameter = -1;
constexpr int kNoTag = -1;

// Mouse buttons and modifier keys of one pointer event.
struct IMouseMod
{
  bool L = false;
  bool R = false;
  bool S = false; // shift
  bool C = false; // control
  bool A = false; // alt
};

// Drawing context handed to IControl::Draw: the renderer plus the factor
// from units to device pixels (draw scale x display scale).
struct IDrawContext
{
  SoftwareRenderer& renderer;
  float pixelsPerUnit;
};

// Base of every control. A control has a rectangle in units and a list of
// parameter bindings (each a parameter index and that binding's normalized
// value, 0..1). The graphics object owns its controls; all methods run on
// the UI thread.
class IControl
{
public:
  // One binding per parameter index; kNoParameter gives one unbound value.
  explicit IControl(const IRECT& bounds, int paramIdx = kNoParameter, IActionFunction action = nullptr);
  IControl(const IRECT& bounds, const std::vector<int>& paramIdxs, IActionFunction action = nullptr);
  virtual ~IControl();

  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;
  IControl(IControl&&) = delete;
  IControl& operator=(IControl&&) = delete;

  // UI thread: draws the control into its rectangle.
  virtual void Draw(IDrawContext& ctx) = 0;

  // UI thread, pointer events in units.
  virtual void OnMouseDown(float x, float y, const IMouseMod& mod);
  virtual void OnMouseUp(float x, float y, const IMouseMod& mod);
  virtual void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod);
  virtual void OnMouseOut();

  // UI thread: called once when attached, after the delegate is set.
  virtual void OnInit() {}
  // UI thread: called when attached and after every change of the draw scale.
  virtual void OnRescale() {}

  // UI thread: a value from the delegate for binding valIdx (a parameter
  // change or the meter). While the user holds this control with the mouse
  // it is kept aside, and shown on release unless a later user edit of that
  // binding replaced it (the parameter then holds the user's value). Ignored
  // when it equals the current value; otherwise stored and the control
  // marked for redrawing (when the change shows, see below).
  virtual void SetValueFromDelegate(double value, int valIdx = 0);
  // Whether a change of binding valIdx from `before` to `after` changes
  // what the control draws. Bitmap controls answer whether the frame changes,
  // so a meter that moves within one frame costs no redraw.
  virtual bool ValueChangeShows(double before, double after, int valIdx) const;
  // UI thread: a value from the user: stored, passed to the bound parameter
  // through the delegate, then the action function runs.
  void SetValueFromUserInput(double value, int valIdx = 0);
  // Stores a value (clamped to 0..1) without telling anyone.
  void SetValue(double value, int valIdx = 0);
  double GetValue(int valIdx = 0) const;

  int NVals() const { return static_cast<int>(mVals.size()); }
  int GetParamIdx(int valIdx = 0) const;
  // The parameter of binding valIdx, or null when unbound or no delegate.
  const IParam* GetParam(int valIdx = 0) const;

  const IRECT& GetRECT() const { return mRECT; }
  void SetRECT(const IRECT& r) { mRECT = r; }

  bool IsDirty() const { return mDirty; }
  void SetDirty(bool dirty = true) { mDirty = dirty; }
  // Clears the dirty flag: the graphics calls this once it has drawn the control.
  void SetClean() { mDirty = false; }

  // A hidden control is neither drawn nor hit by the pointer.
  bool IsHidden() const { return mHide; }
  void Hide(bool hide)
  {
    if (hide != mHide)
    {
      mHide = hide;
      SetDirty();
    }
  }

  // Where the control was last drawn, in device pixels; the graphics redraws
  // this area as well as the current one when the control is dirty.
  const IRECT& GetLastDrawnRECT() const { return mLastDrawnRECT; }
  void SetLastDrawnRECT(const IRECT& r) { mLastDrawnRECT = r; }

  bool GetIgnoreMouse() const { return mIgnoreMouse; }
  void SetIgnoreMouse(bool ignore) { mIgnoreMouse = ignore; }
  bool GetMouseIsOver() const { return mMouseIsOver; }
  // True from a mouse-down on this control until the matching mouse-up.
  bool GetMouseIsDown() const { return mMouseIsDown; }

  void SetActionFunction(IActionFunction action) { mActionFunc = std::move(action); }
  const IActionFunction& GetActionFunction() const { return mActionFunc; }

  int GetTag() const { return mTag; }
  const char* GetGroup() const { return mGroup; }

  IGEditorDelegate* GetDelegate() const { return mDelegate; }
  IGraphics* GetUI() const { return mGraphics; }

  // Called by IGraphics::AttachControl.
  void SetDelegate(IGEditorDelegate& delegate) { mDelegate = &delegate; }
  void SetGraphics(IGraphics* graphics) { mGraphics = graphics; }
  void SetTagAndGroup(int tag, const char* group) { mTag = tag; mGroup = group ? group : ""; }

  // Called by IGraphics around pointer events, so that SetValueFromDelegate
  // can tell whether the user holds the control. Releasing shows the
  // delegate values kept aside while it was held.
  void SetMouseIsDown(bool down);

protected:
  // Gesture brackets: tell the host an edit of every bound parameter begins / ends.
  void BeginUserEdit();
  void EndUserEdit();

  IRECT mRECT;
  bool mIgnoreMouse = false;
  bool mMouseIsOver = false;

private:
  struct Binding
  {
    int paramIdx;
    double value;
    // The latest delegate value that arrived while the control was held.
    bool heldValuePending;
    double heldValue;
  };

  std::vector<Binding> mVals;
  IActionFunction mActionFunc;
  IGEditorDelegate* mDelegate = nullptr;
  IGraphics* mGraphics = nullptr;
  int mTag = kNoTag;
  const char* mGroup = "";
  IRECT mLastDrawnRECT;
  bool mDirty = true;
  bool mHide = false;
  bool mMouseIsDown = false;
};

} // namespace iplug
