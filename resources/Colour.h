#pragma once

namespace morvane::art {

// A colour with red, green, blue and alpha in 0..1. Straight (not
// premultiplied) unless a function says otherwise.
struct Colour {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// Colour from 8-bit sRGB components and an alpha in 0..1.
constexpr Colour Rgb8(int r, int g, int b, float a = 1.0f) {
  return Colour{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, a};
}

// Linear blend of two straight colours, t in 0..1 (0 gives a).
constexpr Colour Mix(const Colour& a, const Colour& b, float t) {
  return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
}

// The same colour with its alpha multiplied by k.
constexpr Colour WithAlpha(const Colour& c, float k) { return Colour{c.r, c.g, c.b, c.a * k}; }

// The colour brightened (k > 1) or darkened (k < 1), clamped to 1.
constexpr Colour Scaled(const Colour& c, float k) {
  const float r = c.r * k, g = c.g * k, b = c.b * k;
  return Colour{r > 1.0f ? 1.0f : r, g > 1.0f ? 1.0f : g, b > 1.0f ? 1.0f : b, c.a};
}

} // namespace morvane::art
