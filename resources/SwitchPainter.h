#pragma once

#include "Canvas.h"

namespace morvane::art {

// Draws one frame of the engage switch: a square push button in a metal
// bezel with a round lamp lens. Off (frame 0, dry) the button stands proud
// and the lens is dark; engaged (frame 1) the button sits lower and the lamp
// glows.
class SwitchPainter final {
public:
  // frame: a canvas of 69 x 69 units at 2 pixels per unit, transparent.
  void Paint(Canvas& frame, bool engaged) const;
};

} // namespace morvane::art
