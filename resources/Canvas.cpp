/*
 * Holds an image as premultiplied floats, where each colour component is already scaled by its
 * alpha, and turns it into PNG bytes. Blend multiplies straight colours by their alpha on the way
 * in, Composite adds pixels that are already premultiplied, and ToRgba8 divides the alpha out
 * again for WritePng. Both compositing methods clip at the canvas edges, so callers may draw
 * partly outside.
 */
#include "Canvas.h"

#include "PngWriter.h"

namespace morvane::art {

Canvas::Canvas(int width, int height)
    : mWidth(width), mHeight(height),
      mPixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void Canvas::Blend(int x, int y, const Colour& colour, float coverage) {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  Colour& d = mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) +
                      static_cast<std::size_t>(x)];
  const float keep = 1.0f - a;
  // White at alpha 0.5 over opaque black gives 0.5 in each colour component and an alpha of 1.
  d.r = colour.r * a + d.r * keep;
  d.g = colour.g * a + d.g * keep;
  d.b = colour.b * a + d.b * keep;
  d.a = a + d.a * keep;
}

Colour Canvas::PremultipliedAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Colour{};
  return mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) +
                 static_cast<std::size_t>(x)];
}

void Canvas::Composite(const Canvas& source, int dx, int dy) {
  for (int y = 0; y < source.mHeight; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= mHeight) continue;
    for (int x = 0; x < source.mWidth; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= mWidth) continue;
      const Colour& s = source.mPixels[static_cast<std::size_t>(y) *
                                           static_cast<std::size_t>(source.mWidth) +
                                       static_cast<std::size_t>(x)];
      Colour& d = mPixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(mWidth) +
                          static_cast<std::size_t>(tx)];
      const float keep = 1.0f - s.a;
      // Source colours already carry their alpha, so multiplying by s.a again would darken soft
      // edges.
      d.r = s.r + d.r * keep;
      d.g = s.g + d.g * keep;
      d.b = s.b + d.b * keep;
      d.a = s.a + d.a * keep;
    }
  }
}

std::vector<unsigned char> Canvas::ToRgba8() const {
  std::vector<unsigned char> out(mPixels.size() * 4);
  auto toByte = [](float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (std::size_t i = 0; i < mPixels.size(); ++i) {
    const Colour& p = mPixels[i];
    const float a = std::clamp(p.a, 0.0f, 1.0f);
    // A fully transparent pixel has no colour to recover, so the factor 0 avoids a division by
    // zero and writes black. A stored red of 0.25 at alpha 0.5 becomes 0.5, then byte 128.
    const float inv = a > 0.0f ? 1.0f / a : 0.0f;
    out[i * 4 + 0] = toByte(p.r * inv);
    out[i * 4 + 1] = toByte(p.g * inv);
    out[i * 4 + 2] = toByte(p.b * inv);
    out[i * 4 + 3] = toByte(a);
  }
  return out;
}

bool Canvas::WritePng(const std::string& path) const {
  const std::vector<unsigned char> rgba = ToRgba8();
  return WriteRgbaPng(path, mWidth, mHeight, rgba.data());
}

} // namespace morvane::art
