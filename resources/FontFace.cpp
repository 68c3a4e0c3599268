/*
 * Loads a TrueType font through stb_truetype and draws antialiased text onto a Canvas. Load must
 * succeed before the other methods are used, as they all read the font description it fills in.
 * Draw calls Measure to align text and then walks the characters with the same spacing rules, so
 * the two must change together. DrawCentred adds vertical centring based on CapHeight.
 */
#include "FontFace.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace morvane::art {

FontFace::FontFace() : mInfo(std::make_unique<stbtt_fontinfo>()) {}

// Defined here because unique_ptr needs the complete stbtt_fontinfo type to delete it.
FontFace::~FontFace() = default;

bool FontFace::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // stb_truetype keeps a pointer to these bytes rather than a copy, so mData must stay unchanged
  // for as long as mInfo is used.
  mData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (mData.empty()) return false;
  // Yields the first font of a collection, or a negative value if the data is no recognised font.
  const int offset = stbtt_GetFontOffsetForIndex(mData.data(), 0);
  if (offset < 0) return false;
  return stbtt_InitFont(mInfo.get(), mData.data(), offset) != 0;
}

float FontFace::Measure(const std::string& text, float sizePx, float trackingPx) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(mInfo.get(), sizePx);
  float width = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each byte is taken as one code point, so text is limited to codes 0 to 255. The cast keeps
    // bytes above 127 from turning negative.
    const int cp = static_cast<unsigned char>(text[i]);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(mInfo.get(), cp, &advance, &bearing);
    width += static_cast<float>(advance) * scale;
    // Kerning and tracking apply only between characters: three characters with a tracking of 2
    // gain 4 pixels, not 6. Empty text measures 0.
    if (i + 1 < text.size()) {
      width += static_cast<float>(stbtt_GetCodepointKernAdvance(
                   mInfo.get(), cp, static_cast<unsigned char>(text[i + 1]))) *
                   scale +
               trackingPx;
    }
  }
  return width;
}

float FontFace::CapHeight(float sizePx) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(mInfo.get(), sizePx);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Without an outline for H, 0.7 of the size stands in, for example 14 at 20 pixels.
  if (stbtt_GetCodepointBox(mInfo.get(), 'H', &x0, &y0, &x1, &y1) == 0) return sizePx * 0.7f;
  return static_cast<float>(y1) * scale;
}

void FontFace::Draw(Canvas& canvas, const std::string& text, float x, float baselineY,
                    float sizePx, const Colour& colour, TextAlign align,
                    float trackingPx) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(mInfo.get(), sizePx);
  float penX = x;
  if (align != TextAlign::kLeft) {
    const float w = Measure(text, sizePx, trackingPx);
    // For text 40 pixels wide at x = 100, centring starts the pen at 80 and right alignment at 60.
    penX -= align == TextAlign::kCentre ? 0.5f * w : w;
  }
  // The fraction goes to the rasteriser, so glyphs keep subpixel positions. Floor keeps it in 0..1
  // for negative coordinates too: -0.25 splits into -1 and 0.75.
  const float baseFloor = std::floor(baselineY);
  const float shiftY = baselineY - baseFloor;
  std::vector<unsigned char> glyph;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int cp = static_cast<unsigned char>(text[i]);
    const float penFloor = std::floor(penX);
    const float shiftX = penX - penFloor;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(mInfo.get(), cp, scale, scale, shiftX, shiftY, &x0, &y0,
                                        &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    // A space has an empty box: nothing is drawn, but the pen still advances below.
    if (gw > 0 && gh > 0) {
      glyph.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
      stbtt_MakeCodepointBitmapSubpixel(mInfo.get(), glyph.data(), gw, gh, gw, scale, scale,
                                        shiftX, shiftY, cp);
      // The box is relative to the pen on the baseline with y pointing down, so y0 is usually
      // negative.
      const int ox = static_cast<int>(penFloor) + x0;
      const int oy = static_cast<int>(baseFloor) + y0;
      for (int gy = 0; gy < gh; ++gy) {
        for (int gx = 0; gx < gw; ++gx) {
          const unsigned char v =
              glyph[static_cast<std::size_t>(gy) * static_cast<std::size_t>(gw) +
                    static_cast<std::size_t>(gx)];
          // Blend ignores pixels outside the canvas, which clips overhanging text.
          if (v != 0) canvas.Blend(ox + gx, oy + gy, colour, static_cast<float>(v) / 255.0f);
        }
      }
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(mInfo.get(), cp, &advance, &bearing);
    penX += static_cast<float>(advance) * scale;
    if (i + 1 < text.size()) {
      penX += static_cast<float>(stbtt_GetCodepointKernAdvance(
                  mInfo.get(), cp, static_cast<unsigned char>(text[i + 1]))) *
                  scale +
              trackingPx;
    }
  }
}

void FontFace::DrawCentred(Canvas& canvas, const std::string& text, float cx, float cy,
                           float sizePx, const Colour& colour, float trackingPx) const {
  // With y pointing down, the baseline lies half a capital's height below cy: a height of 14 at cy
  // = 50 gives 57. Descenders do not shift it.
  Draw(canvas, text, cx, cy + 0.5f * CapHeight(sizePx), sizePx, colour, TextAlign::kCentre,
       trackingPx);
}

} // namespace morvane::art
