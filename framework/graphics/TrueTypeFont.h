#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "IColor.h"

namespace iplug {

class SoftwareRenderer;

// A TrueType font parsed with stb_truetype from bytes embedded in the module
// (which must outlive it). Text is laid out on one line, UTF-8, with kerning,
// and rasterised per glyph with sub-pixel horizontal positioning.
class TrueTypeFont final
{
public:
  // Returns null when the bytes hold no usable font.
  static std::unique_ptr<TrueTypeFont> Create(const uint8_t* data, size_t size);
  ~TrueTypeFont();

  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  // Width of the text in pixels at the given pixel height.
  float MeasureText(const std::string& text, float pixelHeight) const;
  // Distance from the baseline up to the top of the tallest glyph (ascent)
  // and down to the bottom (descent, positive), in pixels.
  float Ascent(float pixelHeight) const;
  float Descent(float pixelHeight) const;

  // Draws the text with its baseline starting at (x, baseline), in pixels.
  void DrawText(SoftwareRenderer& renderer, const std::string& text, float x, float baseline, float pixelHeight,
                const IColor& color) const;

private:
  struct Impl;
  explicit TrueTypeFont(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> mImpl;
};

} // namespace iplug
