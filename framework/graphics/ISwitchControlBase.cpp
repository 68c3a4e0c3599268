/*
 * Moves to the next state on a click and sends it as a complete host edit.
 */
#include "ISwitchControlBase.h"

#include <cmath>

namespace iplug {

// At least two states keep the divisor mNumStates - 1 above zero.
ISwitchControlBase::ISwitchControlBase(const IRECT& bounds, int paramIdx, IActionFunction action, int nStates)
  : IControl(bounds, paramIdx, std::move(action)), mNumStates(nStates < 2 ? 2 : nStates)
{
}

void ISwitchControlBase::OnMouseDown(float, float, const IMouseMod&)
{
  const double step = 1.0 / static_cast<double>(mNumStates - 1);
  // Work in whole states so that repeated clicks cannot drift.
  const double state = std::floor(GetValue() / step + 0.5) + 1.0;
  // With 3 states, 0.5 moves to state 2, value 1; from there state 3 wraps to 0.
  const double next = state > static_cast<double>(mNumStates - 1) ? 0.0 : state * step;
  BeginUserEdit();
  SetValueFromUserInput(next);
  EndUserEdit();
}

} // namespace iplug
