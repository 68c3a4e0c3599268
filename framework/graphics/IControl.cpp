/*
 * Keeps a control's normalized values with their parameter bindings and carries changes both ways
 * between the delegate and the user. Values from the delegate enter through SetValueFromDelegate,
 * which parks them while the mouse is down; SetMouseIsDown(false) delivers what was parked. User
 * edits enter through SetValueFromUserInput and go on to the delegate and the action. Both routes
 * store through SetValue, which limits the value to 0..1.
 */
#include "IControl.h"

#include <algorithm>

#include "IGEditorDelegate.h"

namespace iplug {

IControl::IControl(const IRECT& bounds, int paramIdx, IActionFunction action)
  : IControl(bounds, std::vector<int>{paramIdx}, std::move(action))
{
}

IControl::IControl(const IRECT& bounds, const std::vector<int>& paramIdxs, IActionFunction action)
  : mRECT(bounds), mActionFunc(std::move(action))
{
  for (int idx : paramIdxs)
    mVals.push_back(Binding{idx, 0.0, false, 0.0});
  // An empty list still gets one unbound entry, so value index 0 exists for every control.
  if (mVals.empty())
    mVals.push_back(Binding{kNoParameter, 0.0, false, 0.0});
}

IControl::~IControl() = default;

void IControl::OnMouseDown(float, float, const IMouseMod&) {}
void IControl::OnMouseUp(float, float, const IMouseMod&) {}
void IControl::OnMouseDrag(float, float, float, float, const IMouseMod&) {}

void IControl::OnMouseOver(float, float, const IMouseMod&)
{
  if (!mMouseIsOver)
  {
    mMouseIsOver = true;
    SetDirty();
  }
}

void IControl::OnMouseOut()
{
  if (mMouseIsOver)
  {
    mMouseIsOver = false;
    SetDirty();
  }
}

int IControl::GetParamIdx(int valIdx) const
{
  if (valIdx < 0 || valIdx >= NVals())
    return kNoParameter;
  return mVals[static_cast<size_t>(valIdx)].paramIdx;
}

const IParam* IControl::GetParam(int valIdx) const
{
  const int idx = GetParamIdx(valIdx);
  if (idx == kNoParameter || !mDelegate)
    return nullptr;
  return mDelegate->GetParam(idx);
}

double IControl::GetValue(int valIdx) const
{
  if (valIdx < 0 || valIdx >= NVals())
    return 0.0;
  return mVals[static_cast<size_t>(valIdx)].value;
}

void IControl::SetValue(double value, int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals())
    return;
  // NaN fails both comparisons and becomes 0.
  const double v = value >= 0.0 ? std::min(value, 1.0) : 0.0;
  mVals[static_cast<size_t>(valIdx)].value = v;
}

void IControl::SetValueFromDelegate(double value, int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals())
    return;
  if (mMouseIsDown)
  {
    // One slot per value: a later arrival overwrites the parked one, so only the newest is applied
    // on release.
    Binding& b = mVals[static_cast<size_t>(valIdx)];
    b.heldValuePending = true;
    b.heldValue = value;
    return;
  }
  const double before = GetValue(valIdx);
  SetValue(value, valIdx);
  // Read back because SetValue limits its input: with 1.0 stored, an incoming 1.3 leaves 1.0 and
  // causes no redraw.
  const double after = GetValue(valIdx);
  if (after != before && ValueChangeShows(before, after, valIdx))
    SetDirty();
}

bool IControl::ValueChangeShows(double, double, int) const
{
  return true;
}

void IControl::SetMouseIsDown(bool down)
{
  // The flag has to change before the loop below, or SetValueFromDelegate would park each value
  // again instead of applying it.
  mMouseIsDown = down;
  if (down)
    return;
  for (int i = 0; i < NVals(); ++i)
  {
    Binding& b = mVals[static_cast<size_t>(i)];
    if (!b.heldValuePending)
      continue;
    b.heldValuePending = false;
    SetValueFromDelegate(b.heldValue, i);
  }
}

void IControl::SetValueFromUserInput(double value, int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals())
    return;
  // The user's value is now the parameter's: one that arrived earlier while
  // the control was held is out of date.
  mVals[static_cast<size_t>(valIdx)].heldValuePending = false;
  SetValue(value, valIdx);
  SetDirty();
  const int paramIdx = GetParamIdx(valIdx);
  // The delegate receives the stored value, so an input of 1.2 is sent as 1.0; the action runs
  // after that.
  if (mDelegate && paramIdx != kNoParameter)
    mDelegate->SendParameterValueFromUI(paramIdx, GetValue(valIdx));
  if (mActionFunc)
    mActionFunc(this);
}

void IControl::BeginUserEdit()
{
  if (!mDelegate)
    return;
  for (const Binding& b : mVals)
    if (b.paramIdx != kNoParameter)
      mDelegate->BeginInformHostOfParamChange(b.paramIdx);
}

void IControl::EndUserEdit()
{
  if (!mDelegate)
    return;
  // Walks the same bindings as BeginUserEdit, so a parameter bound twice gets two begins and two
  // ends.
  for (const Binding& b : mVals)
    if (b.paramIdx != kNoParameter)
      mDelegate->EndInformHostOfParamChange(b.paramIdx);
}

} // namespace iplug
