/*
 * Draws the plug-in's front panel onto a Canvas: plate, labels and scales, seats for the knobs and
 * the switch, meter dial and nameplate. Paint works in that order, and since each part is blended
 * over what is already there, later parts cover earlier ones; the opaque plate therefore has to
 * come first. Layout figures are in panel units and are multiplied by kS on the way to the canvas,
 * apart from small margins given directly in pixels. Outlines come from a pixel's signed distance
 * to a shape, which is turned into coverage and used as the colour's alpha to give smooth edges.
 */
#include "FaceplatePainter.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Palette.h"
#include "PanelGeometry.h"
#include "Sdf.h"

namespace morvane::art {

namespace {

using geometry::kPi;
using geometry::Point;
// Tick and CaptionCentre take their positions in units, while Stroke takes pixels, so arguments to
// Stroke need this factor first.
constexpr float kS = geometry::kPixelsPerUnit;

// Type sizes, in units.
constexpr float kLabelSize = 9.0f;
constexpr float kLabelTracking = 1.6f;
constexpr float kCaptionSize = 7.8f;
constexpr float kUnitSize = 6.4f;

// Deterministic hash noise in -1..1, for the brushed finish.
float Noise(std::uint32_t x, std::uint32_t y) {
  // Unsigned arithmetic wraps without undefined behaviour, and the same coordinates give the same
  // value on each run. The low 16 bits are mapped so that 0 becomes -1 and 65535 becomes 1.
  std::uint32_t h = x * 374761393u + y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

// A straight stroke with flat ends, in pixel coordinates.
void Stroke(Canvas& panel, float ax, float ay, float bx, float by, float halfWidth,
            const Colour& colour) {
  const float pad = halfWidth + 2.0f;
  panel.Paint(std::min(ax, bx) - pad, std::min(ay, by) - pad, std::max(ax, bx) + pad,
              std::max(ay, by) + pad, [&](float x, float y) {
                return WithAlpha(colour, sdf::Coverage(sdf::Bar(x, y, ax, ay, bx, by, halfWidth)));
              });
}

// A radial tick around a centre (units in, pixels drawn).
void Tick(Canvas& panel, float cx, float cy, float degrees, float r0, float r1, float halfWidth,
          const Colour& colour) {
  const Point a = geometry::Polar(r0, degrees);
  const Point b = geometry::Polar(r1, degrees);
  Stroke(panel, (cx + a.x) * kS, (cy + a.y) * kS, (cx + b.x) * kS, (cy + b.y) * kS,
         halfWidth * kS, colour);
}

// Centre for a caption at a given angle around a knob, pushed outward by
// half the text's width on the sides so that its near edge keeps the radius.
Point CaptionCentre(const FontFace& font, const std::string& text, float size, float cx,
                    float cy, float radius, float degrees) {
  // The measured width is in pixels, so it is divided by kS to give units. A text 20 units wide at
  // radius 36.5 moves out to 45 at 90 degrees, by 10 * 0.85, but stays at 36.5 at 0 degrees, where
  // its width lies across the radius.
  const float halfWidth = 0.5f * font.Measure(text, size * kS) / kS;
  const float s = std::fabs(std::sin(degrees * kPi / 180.0f));
  const Point p = geometry::Polar(radius + halfWidth * s * 0.85f, degrees);
  return Point{cx + p.x, cy + p.y};
}

} // namespace

void FaceplatePainter::Paint(Canvas& panel) const {
  PaintPlate(panel);

  using namespace geometry;
  const Point ratio = KnobCentre(kRatioAt), threshold = KnobCentre(kThresholdAt),
              attack = KnobCentre(kAttackAt), release = KnobCentre(kReleaseAt),
              filter = KnobCentre(kFilterAt), gain = KnobCentre(kGainAt),
              mix = KnobCentre(kMixAt);

  // PaintStepScale reads as many entries as the step count passed with the table and has no other
  // bound, so a table must be at least that long. The texts also repeat, step by step, those
  // attached to the parameters in Morvane.cpp, and the two have to change together.
  static const char* const kRatioTexts[] = {"1.5:1", "2:1", "3:1", "4:1", "6:1"};
  static const char* const kAttackTexts[] = {"0.1ms", "1ms", "10ms", "30ms"};
  static const char* const kReleaseTexts[] = {"100ms", "400ms", "800ms", "1500ms", "a1", "a2"};

  // Top row: labels sit on one line above the knobs.
  const float topLabelY = 24.0f;
  PaintLabel(panel, "RATIO", ratio.x, topLabelY);
  PaintLabel(panel, "THRESHOLD", threshold.x, topLabelY);
  PaintLabel(panel, "ATTACK", attack.x, topLabelY);
  PaintLabel(panel, "RELEASE", release.x, topLabelY);
  PaintLabel(panel, "FILTER", filter.x, topLabelY);

  PaintStepScale(panel, ratio.x, ratio.y, kRatioTexts, kRatioSteps);
  // The end captions repeat the parameter ranges set in DefineParameters, here -64 to 0 dB; a
  // changed range needs new captions.
  PaintContinuousScale(panel, threshold.x, threshold.y, "-64", "0", "dB");
  PaintStepScale(panel, attack.x, attack.y, kAttackTexts, kAttackSteps);
  PaintStepScale(panel, release.x, release.y, kReleaseTexts, kReleaseSteps);
  PaintContinuousScale(panel, filter.x, filter.y, "10", "200", "Hz");

  // Bottom row.
  const float bottomLabelY = 184.0f;
  PaintLabel(panel, "GAIN", gain.x, bottomLabelY);
  PaintLabel(panel, "MIX", mix.x, bottomLabelY);
  PaintContinuousScale(panel, gain.x, gain.y, "0", "25", "dB");
  PaintContinuousScale(panel, mix.x, mix.y, "0", "100", "%");

  for (const Point p : {ratio, threshold, attack, release, filter, gain, mix}) {
    PaintKnobSeat(panel, p.x, p.y);
  }
  PaintSwitchSeat(panel);
  PaintMeter(panel);
  PaintNameplate(panel);
}

void FaceplatePainter::PaintPlate(Canvas& panel) const {
  const int w = panel.Width(), h = panel.Height();
  // Brushed graphite: a vertical gradient, horizontal grain (row noise
  // smeared along x) and a little per-pixel grit.
  panel.Paint(0, 0, static_cast<float>(w), static_cast<float>(h), [&](float x, float y) {
    const float t = y / static_cast<float>(h);
    Colour col = Mix(palette::kPanelTop, palette::kPanelBottom, t);
    const auto ix = static_cast<std::uint32_t>(x), iy = static_cast<std::uint32_t>(y);
    // Integer division keeps the noise constant over runs of 37 and 11 pixels, which makes
    // horizontal streaks, while the undivided iy varies it from row to row. The weights add up to
    // 1, so the grain stays within -1 to 1.
    const float grain = 0.6f * Noise(ix / 37u, iy) + 0.4f * Noise(ix / 11u + 7u, iy);
    const float grit = Noise(ix, iy + 9999u);
    // Soft light from above the middle of the panel.
    const float lx = (x / static_cast<float>(w) - 0.45f) * 1.4f, ly = t + 0.25f;
    // Falls to 0 at a distance of 1 and is squared below. At the top edge, 45 % of the way across,
    // it is 0.75, which brightens the plate by about 12 %.
    const float light = std::max(0.0f, 1.0f - std::sqrt(lx * lx + ly * ly));
    col = Scaled(col, 1.0f + 0.035f * grain + 0.012f * grit + 0.22f * light * light);
    col.a = 1.0f;
    return col;
  });
  // Bevelled edge of the plate: lit top and left, dark bottom and right.
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float editorW = 734.0f * kS, editorH = 312.0f * kS; // the visible window
  // The bevel follows the visible window and not the canvas, so the dark right and bottom lines
  // stay in view on a canvas larger than 734 x 312 units.
  Stroke(panel, 0, 1.0f, editorW, 1.0f, 1.0f, WithAlpha(palette::kWhite, 0.10f));
  Stroke(panel, 1.0f, 0, 1.0f, editorH, 1.0f, WithAlpha(palette::kWhite, 0.06f));
  Stroke(panel, 0, editorH - 1.0f, fw, editorH - 1.0f, 1.0f, WithAlpha(palette::kShadow, 0.45f));
  Stroke(panel, editorW - 1.0f, 0, editorW - 1.0f, fh, 1.0f, WithAlpha(palette::kShadow, 0.45f));

  // Groove between the two rows of controls.
  const float gy = 148.0f * kS;
  Stroke(panel, 22.0f * kS, gy, (734.0f - 22.0f) * kS, gy, 0.5f * kS, palette::kGrooveDark);
  Stroke(panel, 22.0f * kS, gy + 1.0f * kS, (734.0f - 22.0f) * kS, gy + 1.0f * kS, 0.5f * kS,
         WithAlpha(palette::kGrooveLight, 0.8f));

  PaintScrew(panel, 12.0f, 12.0f, 20.0f);
  PaintScrew(panel, 722.0f, 12.0f, 65.0f);
  PaintScrew(panel, 12.0f, 300.0f, 110.0f);
  PaintScrew(panel, 722.0f, 300.0f, 35.0f);
}

void FaceplatePainter::PaintScrew(Canvas& panel, float xUnits, float yUnits,
                                  float slotDegrees) const {
  const float cx = xUnits * kS, cy = yUnits * kS, r = 5.0f * kS;
  panel.Paint(cx - r - 8, cy - r - 8, cx + r + 8, cy + r + 8, [&](float x, float y) {
    return WithAlpha(palette::kShadow,
                     0.5f * sdf::Soft(sdf::Circle(x, y, cx, cy + 1.0f * kS, r), 1.5f * kS));
  });
  panel.Paint(cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2, [&](float x, float y) {
    const float d = sdf::Circle(x, y, cx, cy, r);
    const float cover = sdf::Coverage(d);
    if (cover <= 0.0f) return Colour{};
    // Domed head: brighter toward the upper left.
    const float u = ((x - cx) + (y - cy)) / (2.0f * r);
    // u runs from about -0.71 at the upper left rim to 0.71 at the lower right, so the brightness
    // factor goes from about 1.32 down to 0.68.
    Colour col = Scaled(Rgb8(0x8c, 0x90, 0x97), 1.0f - 0.45f * u);
    col.a = cover;
    return col;
  });
  // Cross-head slots.
  for (float extra : {0.0f, 90.0f}) {
    // Polar gets pixels here, not units, since cx and cy are already scaled. Each slot runs
    // through the centre to both sides, 6.4 units in all.
    const Point a = geometry::Polar(3.2f * kS, slotDegrees + extra);
    Stroke(panel, cx - a.x, cy - a.y, cx + a.x, cy + a.y, 0.55f * kS, Rgb8(0x25, 0x27, 0x2a));
  }
}

void FaceplatePainter::PaintKnobSeat(Canvas& panel, float cxUnits, float cyUnits) const {
  // A shallow dark recess under the knob, a little wider than its skirt.
  const float cx = cxUnits * kS, cy = cyUnits * kS;
  const float r = (geometry::kKnobSkirtRadius + 1.8f) * kS;
  panel.Paint(cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4, [&](float x, float y) {
    const float d = sdf::Circle(x, y, cx, cy, r);
    Colour col = Rgb8(0x14, 0x15, 0x17);
    col.a = 0.75f * sdf::Coverage(d);
    // Lit lower lip of the recess.
    const float lip = sdf::Coverage(std::fabs(d + 0.5f) - 0.7f) * std::max(0.0f, (y - cy) / r);
    // One colour is returned per pixel, so the stronger of the two wins. The lip is a thin ring at
    // the rim whose strength grows from 0 at the centre's height to full at the bottom, which
    // leaves it visible along the lower rim.
    if (lip > col.a) return WithAlpha(palette::kGrooveLight, lip);
    return col;
  });
}

void FaceplatePainter::PaintLabel(Canvas& panel, const char* text, float cxUnits,
                                  float cyUnits) const {
  mFonts.medium.DrawCentred(panel, text, cxUnits * kS, cyUnits * kS, kLabelSize * kS,
                            palette::kPrint, kLabelTracking * kS);
}

void FaceplatePainter::PaintContinuousScale(Canvas& panel, float cx, float cy, const char* low,
                                            const char* high, const char* unit) const {
  // Eleven ticks over the sweep; the two ends and the middle are longer.
  const float half = 0.5f * geometry::kSweepDegrees;
  for (int i = 0; i <= 10; ++i) {
    // Step 0 lands at minus half the sweep, step 5 at 0 degrees and step 10 at plus half, which is
    // why those three are major.
    const float deg = -half + geometry::kSweepDegrees * static_cast<float>(i) / 10.0f;
    const bool major = i == 0 || i == 5 || i == 10;
    Tick(panel, cx, cy, deg, geometry::kScaleTickInner,
         major ? geometry::kScaleTickOuter + 1.0f : geometry::kScaleTickOuter - 0.6f,
         major ? 0.6f : 0.42f, major ? palette::kPrint : palette::kPrintDim);
  }
  const Point lo = CaptionCentre(mFonts.regular, low, kCaptionSize, cx, cy, 36.5f, -half);
  const Point hi = CaptionCentre(mFonts.regular, high, kCaptionSize, cx, cy, 36.5f, half);
  mFonts.regular.DrawCentred(panel, low, lo.x * kS, lo.y * kS, kCaptionSize * kS,
                             palette::kPrint);
  mFonts.regular.DrawCentred(panel, high, hi.x * kS, hi.y * kS, kCaptionSize * kS,
                             palette::kPrint);
  mFonts.regular.DrawCentred(panel, unit, cx * kS, (cy + 31.0f) * kS, kUnitSize * kS,
                             palette::kPrintDim);
}

void FaceplatePainter::PaintStepScale(Canvas& panel, float cx, float cy,
                                      const char* const* texts, int steps) const {
  for (int i = 0; i < steps; ++i) {
    const float deg = geometry::StepAngleDegrees(i, steps);
    Tick(panel, cx, cy, deg, geometry::kScaleTickInner, geometry::kScaleTickOuter + 0.6f, 0.6f,
         palette::kPrint);
    const Point p = CaptionCentre(mFonts.regular, texts[i], kCaptionSize, cx, cy,
                                  geometry::kStepTextRadius - 2.5f, deg);
    mFonts.regular.DrawCentred(panel, texts[i], p.x * kS, p.y * kS, kCaptionSize * kS,
                               palette::kPrint);
  }
}

void FaceplatePainter::PaintSwitchSeat(Canvas& panel) const {
  const float x0 = geometry::kSwitchAt.x, y0 = geometry::kSwitchAt.y;
  const float cx = x0 + 0.5f * geometry::kSwitchFrameUnits;
  // The height matches bottomLabelY in Paint, so this label shares a line with those of the bottom
  // knobs.
  PaintLabel(panel, "ENGAGE", cx, 184.0f);
  // A thin printed frame around the switch.
  const float m = 3.0f;
  const float a0 = (x0 + m) * kS, b0 = (y0 + m) * kS;
  const float a1 = (x0 + geometry::kSwitchFrameUnits - m) * kS;
  const float b1 = (y0 + geometry::kSwitchFrameUnits - m) * kS;
  panel.Paint(a0 - 4, b0 - 4, a1 + 4, b1 + 4, [&](float x, float y) {
    const float d = sdf::RoundedBox(x, y, a0, b0, a1, b1, 10.0f * kS);
    // The tint fills the whole rounded box, not just its border.
    return WithAlpha(palette::kShadow, 0.35f * sdf::Coverage(d));
  });
}

// The layers build up from back to front: shadow, bezel, dial window, scale, hood and last the
// legend on the hood. Moving the hood ahead of the scale would let ticks and arc show on top of it
// where they overlap.
void FaceplatePainter::PaintMeter(Canvas& panel) const {
  using namespace geometry;
  const float ox = kMeterAt.x, oy = kMeterAt.y;
  const float x0 = ox * kS, y0 = oy * kS;
  const float x1 = (ox + kMeterWidthUnits) * kS, y1 = (oy + kMeterHeightUnits) * kS;

  // Bezel: dark metal frame with a soft shadow.
  panel.Paint(x0 - 12, y0 - 12, x1 + 12, y1 + 16, [&](float x, float y) {
    const float d = sdf::RoundedBox(x, y, x0, y0 + 2.0f * kS, x1, y1 + 2.0f * kS, 7.0f * kS);
    return WithAlpha(palette::kShadow, 0.55f * sdf::Soft(d, 3.5f * kS));
  });
  panel.Paint(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](float x, float y) {
    const float d = sdf::RoundedBox(x, y, x0, y0, x1, y1, 7.0f * kS);
    const float cover = sdf::Coverage(d);
    if (cover <= 0.0f) return Colour{};
    const float t = (y - y0) / (y1 - y0);
    Colour col = Mix(Rgb8(0x5a, 0x5e, 0x65), Rgb8(0x1d, 0x1f, 0x22), t);
    const float rim = std::clamp(1.0f + d / (1.0f * kS), 0.0f, 1.0f);
    col = Scaled(col, 1.0f - 0.3f * rim);
    col.a = cover;
    return col;
  });

  // Dial window.
  const float i0x = (ox + kDialInset) * kS, i0y = (oy + kDialInset) * kS;
  const float i1x = (ox + kMeterWidthUnits - kDialInset) * kS;
  const float i1y = (oy + kMeterHeightUnits - kDialInset) * kS;
  const float pivotX = (ox + kNeedlePivot.x) * kS, pivotY = (oy + kNeedlePivot.y) * kS;
  panel.Paint(i0x - 1, i0y - 1, i1x + 1, i1y + 1, [&](float x, float y) {
    const float d = sdf::RoundedBox(x, y, i0x, i0y, i1x, i1y, 3.0f * kS);
    const float cover = sdf::Coverage(d);
    if (cover <= 0.0f) return Colour{};
    // Warm cream, lighter toward the upper middle, with a dark inner edge.
    const float dx = (x - pivotX) / ((i1x - i0x) * 0.7f);
    const float dy = (y - (i0y + 10.0f * kS)) / ((i1y - i0y) * 1.3f);
    const float v = std::clamp(std::hypot(dx, dy), 0.0f, 1.0f);
    Colour col = Mix(palette::kDialLight, palette::kDialDark, v * v);
    const float edge = std::clamp(1.0f + d / (2.5f * kS), 0.0f, 1.0f);
    // At the window's edge this leaves 65 % of the brightness, 1.25 units further in about 91 %,
    // and from 2.5 units inward the full colour.
    col = Scaled(col, 1.0f - 0.35f * edge * edge);
    col.a = cover;
    return col;
  });

  // Scale: arc, red zone from 20 dB, ticks every 2.5 dB, labels.
  const float pcx = ox + kNeedlePivot.x, pcy = oy + kNeedlePivot.y; // units
  const float aFrom = NeedleAngleDegrees(0.0f), aTo = NeedleAngleDegrees(kMeterFullScaleDb);
  const float aRed = NeedleAngleDegrees(20.0f);
  panel.Paint(i0x, i0y, i1x, i1y, [&](float x, float y) {
    const float dx = x - pivotX, dy = y - pivotY;
    const float r = std::hypot(dx, dy) / kS;
    // Canvas y grows downward, so passing dx first and negating dy measures the angle clockwise
    // from straight up: a point level with the pivot on its right gives 90 degrees. The result is
    // compared with angles from NeedleAngleDegrees, so both must keep this convention.
    const float deg = std::atan2(dx, -dy) * 180.0f / kPi;
    // The half degree of slack lets the softened ends of the arc through; a cut at the exact angle
    // would make them hard.
    if (deg < aFrom - 0.5f || deg > aTo + 0.5f) return Colour{};
    // Angular coverage at the arc's ends.
    const float arcLen = (std::min(deg - aFrom, aTo - deg)) * kPi / 180.0f * r * kS;
    // arcLen is the way along the circle to the nearer end in pixels, negative past it. Adding 0.5
    // gives half coverage exactly at the end and full coverage half a pixel further in.
    const float endCover = std::clamp(arcLen + 0.5f, 0.0f, 1.0f);
    const float line = sdf::Coverage((std::fabs(r - kDialArcRadius) - 0.35f) * kS);
    Colour col = WithAlpha(palette::kDialInk, line * endCover);
    if (deg >= aRed) {
      const float band =
          sdf::Coverage((std::fabs(r - (kDialArcRadius + 2.0f)) - 1.6f) * kS) *
          std::clamp((deg - aRed) * kPi / 180.0f * r * kS + 0.5f, 0.0f, 1.0f) * endCover;
      // Arc and band lie side by side, the arc reaching 0.35 units outside its radius and the band
      // starting at 0.4. Where their soft edges meet, the stronger one is kept because a pixel
      // returns one colour.
      if (band > col.a) col = WithAlpha(palette::kDialRed, band);
    }
    return col;
  });
  // Fifteen ticks reach from 0 to 14 * 2.5 = 35 dB. Those with an even index fall on multiples of
  // 5 dB and are longer, and index 8, at 20 dB, is the first in red.
  for (int i = 0; i <= 14; ++i) {
    const float db = 2.5f * static_cast<float>(i);
    const bool major = i % 2 == 0;
    const float deg = NeedleAngleDegrees(db);
    const Colour ink = db >= 20.0f ? palette::kDialRed : palette::kDialInk;
    Tick(panel, pcx, pcy, deg, kDialArcRadius - 0.3f, kDialArcRadius + (major ? 6.5f : 3.5f),
         major ? 0.55f : 0.4f, ink);
  }
  for (int db : {0, 5, 10, 20, 35}) {
    const float deg = NeedleAngleDegrees(static_cast<float>(db));
    const Point p = Polar(kDialTextRadius, deg);
    const Colour ink = db >= 20 ? palette::kDialRed : palette::kDialInk;
    mFonts.medium.DrawCentred(panel, std::to_string(db), (pcx + p.x) * kS, (pcy + p.y) * kS,
                              7.0f * kS, ink);
  }
  // Legends in the lower corners of the dial, clear of the needle's path.
  mFonts.medium.DrawCentred(panel, "GR", (ox + 22.0f) * kS, (oy + 58.0f) * kS, 6.0f * kS,
                            palette::kDialInk, 0.6f * kS);
  mFonts.medium.DrawCentred(panel, "dB", (ox + kMeterWidthUnits - 22.0f) * kS, (oy + 58.0f) * kS,
                            6.0f * kS, palette::kDialInk, 0.6f * kS);

  // Hood over the pivot: from kHoodTop down to the window's bottom edge.
  const float hy = (oy + kHoodTop) * kS;
  panel.Paint(i0x, hy, i1x, i1y + 1, [&](float x, float y) {
    const float d = sdf::RoundedBox(x, y, i0x, i0y, i1x, i1y, 3.0f * kS);
    // Using the window's own outline makes the hood follow its rounded lower corners, and the
    // second factor fades the top edge in over one pixel.
    const float cover = sdf::Coverage(d) * std::clamp(y - hy, 0.0f, 1.0f);
    const float t = (y - hy) / (i1y - hy);
    Colour col = Mix(Rgb8(0x33, 0x35, 0x3a), Rgb8(0x16, 0x17, 0x19), t);
    if (y - hy < 1.0f * kS) col = Rgb8(0x6a, 0x6e, 0x75); // lit edge
    col.a = cover;
    return col;
  });
  mFonts.medium.DrawCentred(panel, "GAIN REDUCTION", pcx * kS, (oy + 74.0f) * kS, 5.4f * kS,
                            palette::kPrintDim, 0.9f * kS);
}

void FaceplatePainter::PaintNameplate(Canvas& panel) const {
  // Shared centre of the three texts and the rule below, which keeps them aligned if it is moved.
  const float cx = 484.0f;
  mFonts.light.DrawCentred(panel, "Morvane", cx * kS, 217.0f * kS, 30.0f * kS, palette::kPrint,
                           0.6f * kS);
  Stroke(panel, (cx - 42.0f) * kS, 236.0f * kS, (cx + 42.0f) * kS, 236.0f * kS, 0.45f * kS,
         palette::kAccent);
  mFonts.medium.DrawCentred(panel, "VELMORE KRAFTLAB", cx * kS, 246.0f * kS, 6.6f * kS,
                            palette::kPrintDim, 2.2f * kS);
  mFonts.regular.DrawCentred(panel, "DIODE BRIDGE COMPRESSOR", cx * kS, 190.0f * kS, 5.8f * kS,
                             palette::kAccent, 1.6f * kS);
}

} // namespace morvane::art
