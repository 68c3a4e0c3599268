#pragma once

#include "Canvas.h"

namespace morvane::art {

// Draws one frame of a knob strip: a black cap on a knurled satin-metal
// skirt, with a white pointer line, centred in a 65 x 65 unit frame and
// transparent around it. The knurling turns with the pointer; the lighting
// (from the upper left) stays fixed.
class KnobPainter final {
public:
  // frame: a canvas of 65 x 65 units at 2 pixels per unit, transparent.
  // angleDegrees: pointer direction, clockwise from straight up.
  void Paint(Canvas& frame, float angleDegrees) const;
};

} // namespace morvane::art
