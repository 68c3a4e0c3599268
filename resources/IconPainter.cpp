#include "IconPainter.h"

#include <algorithm>
#include <cmath>

#include "PanelGeometry.h"

namespace morvane::art {

IconPainter::IconPainter(const Canvas& panel, const Canvas& knob) : mSource(kSourcePx, kSourcePx) {
  const float ppu = geometry::kPixelsPerUnit;
  const geometry::Point centre = geometry::KnobCentre(geometry::kThresholdAt);
  const int left = static_cast<int>(std::lround(centre.x * ppu)) - kSourcePx / 2;
  const int top = static_cast<int>(std::lround(centre.y * ppu)) - kSourcePx / 2;
  mSource.Composite(panel, -left, -top);
  mSource.Composite(knob, static_cast<int>(geometry::kThresholdAt.x * ppu) - left,
                    static_cast<int>(geometry::kThresholdAt.y * ppu) - top);
}

Canvas IconPainter::Paint(int sizePx) const {
  // Each icon pixel averages the source area it covers (premultiplied), with
  // the source pixels at its edges weighted by the part that lies inside.
  Canvas icon(sizePx, sizePx);
  const float step = static_cast<float>(kSourcePx) / static_cast<float>(sizePx);
  for (int y = 0; y < sizePx; ++y) {
    const float y0 = static_cast<float>(y) * step, y1 = y0 + step;
    for (int x = 0; x < sizePx; ++x) {
      const float x0 = static_cast<float>(x) * step, x1 = x0 + step;
      Colour sum;
      for (int sy = static_cast<int>(y0); sy < static_cast<int>(std::ceil(y1)); ++sy) {
        const float wy = std::min(y1, static_cast<float>(sy + 1)) - std::max(y0, static_cast<float>(sy));
        for (int sx = static_cast<int>(x0); sx < static_cast<int>(std::ceil(x1)); ++sx) {
          const float w =
              wy * (std::min(x1, static_cast<float>(sx + 1)) - std::max(x0, static_cast<float>(sx)));
          const Colour p = mSource.PremultipliedAt(sx, sy);
          sum.r += p.r * w;
          sum.g += p.g * w;
          sum.b += p.b * w;
          sum.a += p.a * w;
        }
      }
      const float area = step * step;
      const float a = sum.a / area;
      if (a <= 0.0f) continue;
      // Blend takes a straight colour: undo the premultiplication.
      icon.Blend(x, y, Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a}, 1.0f);
    }
  }
  return icon;
}

} // namespace morvane::art
