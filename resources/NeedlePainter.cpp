#include "NeedlePainter.h"

#include "Palette.h"
#include "PanelGeometry.h"
#include "Sdf.h"

namespace morvane::art {

namespace {
constexpr float kS = geometry::kPixelsPerUnit;
} // namespace

void NeedlePainter::Paint(Canvas& frame, float db) const {
  const float angle = geometry::NeedleAngleDegrees(db);
  const float px = geometry::kNeedlePivot.x * kS, py = geometry::kNeedlePivot.y * kS;
  const geometry::Point a = geometry::Polar(30.0f * kS, angle);
  const geometry::Point b = geometry::Polar(geometry::kNeedleTipRadius * kS, angle);
  // Only the part above the hood is visible; the hood on the background
  // starts exactly at this line.
  const float clipY = geometry::kHoodTop * kS;
  const float left = geometry::kDialInset * kS;
  const float right = (geometry::kMeterWidthUnits - geometry::kDialInset) * kS;
  const float top = geometry::kDialInset * kS;

  // Shadow cast on the dial, down and to the right.
  const float sx = 1.2f * kS, sy = 1.6f * kS;
  frame.Paint(left, top, right, clipY, [&](float x, float y) {
    const float d = sdf::Tapered(x, y, px + a.x + sx, py + a.y + sy, px + b.x + sx, py + b.y + sy,
                                 0.9f * kS, 0.4f * kS);
    return WithAlpha(palette::kShadow, 0.22f * sdf::Soft(d, 1.2f * kS));
  });
  // The needle: tapering toward its tip, with a red tip over the last 14 units.
  const float redFrom = geometry::kNeedleTipRadius - 14.0f;
  frame.Paint(left, top, right, clipY, [&](float x, float y) {
    const float d =
        sdf::Tapered(x, y, px + a.x, py + a.y, px + b.x, py + b.y, 0.85f * kS, 0.38f * kS);
    const float cover = sdf::Coverage(d);
    if (cover <= 0.0f) return Colour{};
    const float r = std::hypot(x - px, y - py) / kS;
    Colour col = r > redFrom ? palette::kDialRed : palette::kNeedle;
    col.a = cover;
    return col;
  });
}

} // namespace morvane::art
