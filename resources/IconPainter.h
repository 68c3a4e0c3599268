#pragma once

#include "Canvas.h"

namespace morvane::art {

// The application icon, drawn from the faceplate: a square of the panel
// around the threshold knob, with the knob at mid-travel on its seat, scaled
// down by area averaging to each icon size.
class IconPainter final {
public:
  // panel: the faceplate as FaceplatePainter drew it (735 x 313 units at 2
  // pixels per unit); knob: one 65 x 65 unit knob frame.
  IconPainter(const Canvas& panel, const Canvas& knob);
  IconPainter(const IconPainter&) = delete;
  IconPainter& operator=(const IconPainter&) = delete;
  IconPainter(IconPainter&&) = delete;
  IconPainter& operator=(IconPainter&&) = delete;

  // The icon at sizePx x sizePx pixels (at most kSourcePx).
  Canvas Paint(int sizePx) const;

  // Side of the panel square the icon is cut from: 128 units.
  static constexpr int kSourcePx = 256;

private:
  Canvas mSource;
};

} // namespace morvane::art
