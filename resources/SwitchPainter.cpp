/*
 * Builds one switch frame from the back forward: bezel shadow, bezel, well, cap shadow, cap, lamp
 * glow, lens surround, lens and glint. Each layer gives the canvas a pixel rectangle and a
 * callback that turns a signed distance into alpha, so the order of the calls decides what covers
 * what. The engaged flag moves the cap and everything on it down by one shared offset and changes
 * the lamp colours.
 */
#include "SwitchPainter.h"

#include <cmath>

#include "Palette.h"
#include "PanelGeometry.h"
#include "Sdf.h"

namespace morvane::art {

namespace {
// Sizes below are in design units times this factor; at 2 pixels per unit the 6-unit bezel inset
// is 12 pixels.
constexpr float kS = geometry::kPixelsPerUnit;
} // namespace

void SwitchPainter::Paint(Canvas& frame, bool engaged) const {
  const float size = geometry::kSwitchFrameUnits * kS;
  const float c = 0.5f * size;

  // Bezel: a rounded square of satin metal with a soft drop shadow.
  const float b0 = 6.0f * kS, b1 = size - 6.0f * kS, br = 8.0f * kS;
  frame.Paint(0, 0, size, size, [&](float x, float y) {
    const float d = sdf::RoundedBox(x, y, b0, b0 + 2.0f * kS, b1, b1 + 2.0f * kS, br);
    return WithAlpha(palette::kShadow, 0.55f * sdf::Soft(d, 3.0f * kS));
  });
  // The extra pixel on each side leaves room for the half pixel of the coverage ramp that lies
  // outside the edge.
  frame.Paint(b0 - 1, b0 - 1, b1 + 1, b1 + 1, [&](float x, float y) {
    const float d = sdf::RoundedBox(x, y, b0, b0, b1, b1, br);
    const float cover = sdf::Coverage(d);
    if (cover <= 0.0f) return Colour{};
    const float t = (y - b0) / (b1 - b0);
    Colour col = Mix(Rgb8(0x86, 0x8a, 0x91), Rgb8(0x3a, 0x3d, 0x42), t);
    const float rim = std::clamp(1.0f + d / (1.0f * kS), 0.0f, 1.0f); // 1 at the outer edge
    col = Scaled(col, 1.0f - 0.35f * rim);
    col.a = cover;
    return col;
  });
  // Dark well inside the bezel.
  const float w0 = 10.5f * kS, w1 = size - 10.5f * kS, wr = 5.0f * kS;
  frame.Paint(w0 - 1, w0 - 1, w1 + 1, w1 + 1, [&](float x, float y) {
    const float d = sdf::RoundedBox(x, y, w0, w0, w1, w1, wr);
    return WithAlpha(Rgb8(0x0c, 0x0c, 0x0e), sdf::Coverage(d));
  });

  // Button cap; engaged it sits one unit lower with a tighter shadow.
  const float press = engaged ? 1.0f * kS : 0.0f;
  const float k0 = 13.0f * kS, k1 = size - 13.0f * kS, kr = 4.0f * kS;
  frame.Paint(w0, w0, w1, w1, [&](float x, float y) {
    const float lift = engaged ? 0.8f : 2.2f;
    const float d = sdf::RoundedBox(x, y, k0, k0 + press + lift * kS, k1, k1 + press + lift * kS, kr);
    // The paint rectangle is square, so this factor trims the shadow to the well's rounded
    // corners.
    const float inWell = sdf::Coverage(sdf::RoundedBox(x, y, w0, w0, w1, w1, wr));
    return WithAlpha(palette::kShadow, 0.8f * inWell * sdf::Soft(d, 1.8f * kS));
  });
  frame.Paint(k0 - 1, k0 - 1, k1 + 1, k1 + 1 + press, [&](float x, float y) {
    const float d = sdf::RoundedBox(x, y, k0, k0 + press, k1, k1 + press, kr);
    const float cover = sdf::Coverage(d);
    if (cover <= 0.0f) return Colour{};
    // Subtracting press moves the gradient with the cap.
    const float t = (y - k0 - press) / (k1 - k0);
    Colour col = Mix(Rgb8(0x4a, 0x4d, 0x54), Rgb8(0x1f, 0x21, 0x24), t);
    if (engaged) col = Scaled(col, 0.9f);
    // Bevel: lit top edge, dark bottom edge.
    const float edge = std::clamp(1.0f + d / (1.2f * kS), 0.0f, 1.0f);
    const float side = (y - (c + press)) / (0.5f * (k1 - k0)); // -1 top .. 1 bottom
    // At full edge strength the top is scaled by 1.6 and the bottom by 0.55; halfway down side is
    // 0, so the left and right edges fade to no bevel.
    col = Scaled(col, 1.0f + edge * (side < 0.0f ? 0.6f * -side : -0.45f * side));
    col.a = cover;
    return col;
  });

  // Lamp lens in the middle of the cap.
  const float lx = c, ly = c + press, lr = 8.5f * kS;
  if (engaged) {
    // The glow goes under the lens and is clipped to the cap; its alpha is about 0.225 at the lens
    // radius and 0 five units further out.
    frame.Paint(k0, k0, k1, k1 + press, [&](float x, float y) {
      const float d = sdf::Circle(x, y, lx, ly, lr);
      const float inCap = sdf::Coverage(sdf::RoundedBox(x, y, k0, k0 + press, k1, k1 + press, kr));
      return WithAlpha(palette::kLampOn, 0.45f * inCap * sdf::Soft(d, 5.0f * kS));
    });
  }
  frame.Paint(lx - lr - 4, ly - lr - 4, lx + lr + 4, ly + lr + 4, [&](float x, float y) {
    const float d = sdf::Circle(x, y, lx, ly, lr + 1.0f * kS);
    return WithAlpha(Rgb8(0x08, 0x08, 0x09), sdf::Coverage(d));
  });
  frame.Paint(lx - lr - 2, ly - lr - 2, lx + lr + 2, ly + lr + 2, [&](float x, float y) {
    const float r = std::hypot(x - lx, y - ly);
    const float cover = sdf::Coverage(r - lr);
    if (cover <= 0.0f) return Colour{};
    const float t = std::clamp(r / lr, 0.0f, 1.0f);
    Colour col;
    if (engaged) {
      col = Mix(palette::kLampCore, palette::kLampOn, std::min(1.0f, t * 1.25f));
      // The first mix reaches kLampOn at t = 0.8; this one starts at 0.75 and darkens the rim,
      // with weight 0.625 at t = 1.
      col = Mix(col, Scaled(palette::kLampOn, 0.7f), std::max(0.0f, t - 0.75f) * 2.5f);
    } else {
      col = Mix(Scaled(palette::kLampOff, 1.25f), Scaled(palette::kLampOff, 0.55f), t);
    }
    col.a = cover;
    return col;
  });
  // Specular glint on the lens (upper left).
  frame.Paint(lx - lr, ly - lr, lx, ly, [&](float x, float y) {
    const float d = sdf::Circle(x, y, lx - 3.0f * kS, ly - 3.2f * kS, 2.2f * kS);
    return WithAlpha(palette::kWhite, (engaged ? 0.55f : 0.35f) * sdf::Soft(d, 1.5f * kS));
  });
}

} // namespace morvane::art
