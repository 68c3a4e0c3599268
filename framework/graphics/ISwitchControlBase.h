#pragma once

#include "IControl.h"

namespace iplug {

// A control that steps through nStates values on each click: every click
// adds 1 / (nStates - 1) and wraps to 0 past 1. With two states clicks
// alternate between 1 and 0. Each click is one host gesture.
class ISwitchControlBase : public IControl
{
public:
  ISwitchControlBase(const IRECT& bounds, int paramIdx, IActionFunction action, int nStates);

  // UI thread.
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;


protected:
  int mNumStates;
};

} // namespace iplug
