/*
 * Turns a press, drag and release into one host edit. The press copies the current value into
 * mMouseDragValue, each drag adds to it and sends the result if it differs, and mDragging makes
 * drags and releases without a press do nothing.
 */
#include "IKnobControlBase.h"

#include <algorithm>

#include "IParam.h"

namespace iplug {

IKnobControlBase::IKnobControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing)
  : IControl(bounds, paramIdx), mDirection(direction), mGearing(gearing > 0.0 ? gearing : DEFAULT_GEARING)
{
}

void IKnobControlBase::OnMouseDown(float, float, const IMouseMod&)
{
  mMouseDragValue = GetValue();
  mDragging = true;
  BeginUserEdit();
}

void IKnobControlBase::OnMouseUp(float, float, const IMouseMod&)
{
  if (!mDragging)
    return;
  mDragging = false;
  EndUserEdit();
}

void IKnobControlBase::OnMouseDrag(float, float, float dX, float dY, const IMouseMod&)
{
  if (!mDragging)
    return;
  const double extent = mDirection == EDirection::Vertical ? static_cast<double>(mRECT.H())
                                                           : static_cast<double>(mRECT.W());
  if (!(extent > 0.0))
    return;
  const double distance = mDirection == EDirection::Vertical ? -static_cast<double>(dY) : static_cast<double>(dX);
  // With height 100 and gearing 4, moving up 10 units adds 10 / 100 / 4 = 0.025. Snapping below
  // works on a copy, so small moves still add up to a step.
  mMouseDragValue = std::clamp(mMouseDragValue + distance / extent / mGearing, 0.0, 1.0);

  double v = mMouseDragValue;
  if (const IParam* param = GetParam(); param && param->GetStepped())
    v = param->ToNormalized(param->Constrain(param->FromNormalized(v)));
  if (v != GetValue())
    SetValueFromUserInput(v);
}

} // namespace iplug
