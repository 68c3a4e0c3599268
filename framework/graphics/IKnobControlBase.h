#pragma once

#include "IControl.h"

namespace iplug {

enum class EDirection
{
  Vertical,
  Horizontal
};

constexpr double DEFAULT_GEARING = 4.0;

// A control edited by dragging. Vertically, dragging up by d units changes
// the value by d / height / gearing (left-to-right likewise with the width),
// so with gearing 4 four control heights sweep the whole range. The value
// stays in 0..1; a stepped parameter's value snaps to its steps. A drag is
// one host gesture, from mouse-down to mouse-up.
class IKnobControlBase : public IControl
{
public:
  IKnobControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing);

  // UI thread.
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;

  double GetGearing() const { return mGearing; }
  EDirection GetDirection() const { return mDirection; }

protected:
  EDirection mDirection;
  double mGearing;
  double mMouseDragValue = 0.0; // unsnapped value that the drag accumulates
  bool mDragging = false;
};

} // namespace iplug
