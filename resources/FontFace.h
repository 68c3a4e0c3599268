#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

struct stbtt_fontinfo;

namespace morvane::art {

enum class TextAlign { kLeft, kCentre, kRight };

// One TrueType face, rasterised with stb_truetype (anti-aliased glyph
// coverage, horizontal sub-pixel placement, kerning). Sizes are the em height
// in pixels; tracking is extra space after every glyph, in pixels.
class FontFace final {
public:
  FontFace();
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  FontFace(FontFace&&) = delete;
  FontFace& operator=(FontFace&&) = delete;

  // Reads and parses the font file. Returns false when it is missing or not a font.
  [[nodiscard]] bool Load(const std::string& path);

  // Advance width of a text, in pixels.
  float Measure(const std::string& text, float sizePx, float trackingPx = 0.0f) const;

  // Height of a capital letter above the baseline, in pixels.
  float CapHeight(float sizePx) const;

  // Draws ASCII text with its baseline at y; x is the left edge, the centre or
  // the right edge of the text according to align.
  void Draw(Canvas& canvas, const std::string& text, float x, float baselineY, float sizePx,
            const Colour& colour, TextAlign align = TextAlign::kLeft,
            float trackingPx = 0.0f) const;

  // Draws text centred on (cx, cy): horizontally by advance, vertically by cap height.
  void DrawCentred(Canvas& canvas, const std::string& text, float cx, float cy, float sizePx,
                   const Colour& colour, float trackingPx = 0.0f) const;

private:
  std::vector<unsigned char> mData;
  std::unique_ptr<stbtt_fontinfo> mInfo;
};

} // namespace morvane::art
