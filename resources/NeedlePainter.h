#pragma once

#include "Canvas.h"

namespace morvane::art {

// Draws one frame of the meter needle: a slim black needle with a faint
// shadow on the dial, turning about a pivot hidden under the dial's hood,
// transparent everywhere else. The dial, scale and hood are printed on the
// background.
class NeedlePainter final {
public:
  // frame: a canvas of 137 x 87 units at 2 pixels per unit, transparent.
  // db: gain reduction shown, 0 (rest) to 35 (full scale).
  void Paint(Canvas& frame, float db) const;
};

} // namespace morvane::art
