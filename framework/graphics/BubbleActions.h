#pragma once

#include "IControl.h"

namespace iplug {

// Minimum content box of the value bubble, in units.
constexpr float kBubbleMinWidth = 50.f;
constexpr float kBubbleMinHeight = 20.f;

// The value-bubble action: shows the editor's bubble with the caller's
// parameter display text (plus " " and the unit label when the parameter has
// a label and the value has no display text of its own), anchored at the
// horizontal centre of the caller's top edge. Nothing for an unbound caller.
void ShowBubbleVerticalActionFunc(IControl* caller);

} // namespace iplug
