#include "KnobPainter.h"

#include <cmath>

#include "Palette.h"
#include "PanelGeometry.h"
#include "Sdf.h"

namespace morvane::art {

namespace {

using geometry::kPi;

constexpr float kS = geometry::kPixelsPerUnit;

// Light falls from the upper left: 1 on the lit side, -1 on the far side,
// for a surface direction phi (radians, clockwise from up).
float Lit(float phi) { return std::cos(phi + 0.25f * kPi); }

} // namespace

void KnobPainter::Paint(Canvas& frame, float angleDegrees) const {
  const float c = 0.5f * geometry::kKnobFrameUnits * kS;
  const float skirt = geometry::kKnobSkirtRadius * kS;
  const float cap = geometry::kKnobCapRadius * kS;
  const float turn = angleDegrees * kPi / 180.0f;

  // Contact shadow, offset downward, fading over 3 units.
  const float shadowY = c + 2.0f * kS;
  frame.Paint(0, 0, 2 * c, 2 * c, [&](float x, float y) {
    const float d = sdf::Circle(x, y, c, shadowY, skirt - 0.5f * kS);
    return WithAlpha(palette::kShadow, 0.6f * sdf::Soft(d, 3.0f * kS));
  });

  // Knurled skirt: 36 ridges whose brightness rides on the fixed lighting.
  frame.Paint(c - skirt - 2, c - skirt - 2, c + skirt + 2, c + skirt + 2, [&](float x, float y) {
    const float dx = x - c, dy = y - c;
    const float r = std::hypot(dx, dy);
    const float cover = sdf::Coverage(r - skirt);
    if (cover <= 0.0f) return Colour{};
    const float phi = std::atan2(dx, -dy);
    const float ridge = 0.5f + 0.5f * std::cos(36.0f * (phi - turn));
    const float edge = std::clamp((skirt - r) / (1.2f * kS), 0.0f, 1.0f); // bevel at the rim
    float k = 0.72f + 0.28f * Lit(phi) + 0.22f * (ridge - 0.5f);
    k *= 0.55f + 0.45f * edge;
    Colour col = Scaled(palette::kKnobSkirt, k);
    col.a = cover;
    return col;
  });

  // Shadow of the cap on the skirt.
  frame.Paint(c - cap - 8, c - cap - 8, c + cap + 8, c + cap + 8, [&](float x, float y) {
    const float d = sdf::Circle(x, y, c + 0.4f * kS, c + 1.0f * kS, cap);
    return WithAlpha(palette::kShadow, 0.55f * sdf::Soft(d, 1.5f * kS));
  });

  // Cap: vertical gradient, a soft conical sheen and a lit rim.
  frame.Paint(c - cap - 1, c - cap - 1, c + cap + 1, c + cap + 1, [&](float x, float y) {
    const float dx = x - c, dy = y - c;
    const float r = std::hypot(dx, dy);
    const float cover = sdf::Coverage(r - cap);
    if (cover <= 0.0f) return Colour{};
    const float phi = std::atan2(dx, -dy);
    const float t = std::clamp((y - (c - cap)) / (2.0f * cap), 0.0f, 1.0f);
    Colour col = Mix(palette::kKnobCapTop, palette::kKnobCapBottom, t);
    const float sheen = 0.5f + 0.5f * std::cos(2.0f * (phi + 0.25f * kPi));
    col = Scaled(col, 1.0f + 0.28f * sheen * sheen * (r / cap));
    const float rim = std::clamp(1.0f - (cap - r) / (1.1f * kS), 0.0f, 1.0f);
    const float rimLight = std::max(0.0f, Lit(phi));
    col = Mix(col, Rgb8(0x8a, 0x8e, 0x96), 0.7f * rim * rimLight);
    col.a = cover;
    return col;
  });

  // Crisp dark line where the cap meets the skirt, and a soft highlight on
  // the cap's upper left.
  frame.Paint(c - cap - 2, c - cap - 2, c + cap + 2, c + cap + 2, [&](float x, float y) {
    const float d = std::fabs(std::hypot(x - c, y - c) - cap) - 0.35f * kS;
    return WithAlpha(palette::kShadow, 0.6f * sdf::Coverage(d));
  });
  frame.Paint(c - cap, c - cap, c + cap, c + cap, [&](float x, float y) {
    const float inside = sdf::Coverage(sdf::Circle(x, y, c, c, cap - 0.6f * kS));
    const float d = sdf::Circle(x, y, c - 6.0f * kS, c - 7.0f * kS, 3.0f * kS);
    return WithAlpha(palette::kWhite, 0.07f * inside * sdf::Soft(d, 7.0f * kS));
  });

  // Pointer: a white line from near the centre across the cap onto the skirt.
  const geometry::Point a = geometry::Polar(5.5f * kS, angleDegrees);
  const geometry::Point b = geometry::Polar(21.5f * kS, angleDegrees);
  const float w = 1.25f * kS;
  frame.Paint(0, 0, 2 * c, 2 * c, [&](float x, float y) {
    const float d = sdf::Capsule(x, y, c + a.x, c + a.y, c + b.x, c + b.y, w);
    return WithAlpha(palette::kPointer, sdf::Coverage(d));
  });
}

} // namespace morvane::art
