#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Colour.h"

namespace morvane::art {

// An RGBA picture in premultiplied floating point (0..1 per channel), the
// working surface of the artwork generator. Coordinates are pixels with the
// origin at the top-left corner; the centre of pixel (x, y) is (x + 0.5, y + 0.5).
class Canvas final {
public:
  Canvas(int width, int height);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }

  // Source-over composite of a straight (non-premultiplied) colour, scaled by
  // coverage in 0..1, onto one pixel. Pixels outside the canvas are ignored.
  void Blend(int x, int y, const Colour& colour, float coverage);

  // Premultiplied value of a pixel (transparent black outside the canvas).
  Colour PremultipliedAt(int x, int y) const;

  // Shades every pixel whose centre lies in [x0, x1) x [y0, y1): shade(px, py)
  // receives the pixel centre and returns a straight colour whose alpha
  // already carries the shape's coverage.
  template <class Shade>
  void Paint(float x0, float y0, float x1, float y1, Shade shade) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(mWidth, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(mHeight, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
      for (int x = ix0; x < ix1; ++x) {
        const Colour c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        if (c.a > 0.0f) Blend(x, y, c, 1.0f);
      }
    }
  }

  // Composites another canvas (premultiplied source-over) with its top-left
  // corner at (dx, dy).
  void Composite(const Canvas& source, int dx, int dy);

  // 8-bit straight RGBA rows, top row first (the PNG layout).
  std::vector<unsigned char> ToRgba8() const;

  // Writes an 8-bit RGBA PNG (colour type 6). Returns false on an I/O error.
  [[nodiscard]] bool WritePng(const std::string& path) const;

private:
  int mWidth;
  int mHeight;
  std::vector<Colour> mPixels; // premultiplied
};

} // namespace morvane::art
