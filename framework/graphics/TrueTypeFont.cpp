/*
 * Lays out one line of UTF-8 text and draws it glyph by glyph through stb_truetype. Create parses
 * the font and keeps its vertical metrics; measuring and drawing then decode the text and move a
 * pen along it by advance and kerning. Drawing rasterises each glyph into a coverage mask that
 * SoftwareRenderer blends in the text colour.
 */
#include "TrueTypeFont.h"

#include <climits>
#include <cmath>
#include <vector>

#include <stb/stb_truetype.h>

#include "SoftwareRenderer.h"

namespace iplug {

namespace {

// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD.
std::vector<int> DecodeUTF8(const std::string& s)
{
  std::vector<int> out;
  size_t i = 0;
  while (i < s.size())
  {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9. A lead byte cut off by the end of the string
    // stays U+FFFD and uses up one byte, so the loop still advances.
    int cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80)
      cp = c;
    else if ((c >> 5) == 0x6 && i + 1 < s.size())
    {
      cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
      len = 2;
    }
    else if ((c >> 4) == 0xE && i + 2 < s.size())
    {
      cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3F);
      len = 3;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

} // namespace

// Vertical metrics are kept in unscaled font units. stbtt_fontinfo points into the caller's bytes
// and does not copy them.
struct TrueTypeFont::Impl
{
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
};

std::unique_ptr<TrueTypeFont> TrueTypeFont::Create(const uint8_t* data, size_t size)
{
  // The font directory needs at least its 12-byte header; stb_truetype
  // trusts the tables it finds, so only module-embedded fonts come here.
  if (!data || size < 12 || size > static_cast<size_t>(INT_MAX))
    return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || static_cast<size_t>(offset) >= size)
    return nullptr;
  auto impl = std::make_unique<Impl>();
  if (!stbtt_InitFont(&impl->info, data, offset))
    return nullptr;
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<TrueTypeFont>(new TrueTypeFont(std::move(impl)));
}

TrueTypeFont::TrueTypeFont(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
TrueTypeFont::~TrueTypeFont() = default;

float TrueTypeFont::Ascent(float pixelHeight) const
{
  return static_cast<float>(mImpl->ascent) * stbtt_ScaleForPixelHeight(&mImpl->info, pixelHeight);
}

// The font counts depth below the baseline as negative, hence the sign change. With ascent 1500,
// descent -500 and height 20 the scale is 20 / 2000 = 0.01, which gives 15 up and 5 down.
float TrueTypeFont::Descent(float pixelHeight) const
{
  return -static_cast<float>(mImpl->descent) * stbtt_ScaleForPixelHeight(&mImpl->info, pixelHeight);
}

// Moves the pen exactly as DrawText does; change both together, or measured and drawn widths drift
// apart.
float TrueTypeFont::MeasureText(const std::string& text, float pixelHeight) const
{
  const float scale = stbtt_ScaleForPixelHeight(&mImpl->info, pixelHeight);
  const std::vector<int> cps = DecodeUTF8(text);
  float x = 0.f;
  for (size_t i = 0; i < cps.size(); ++i)
  {
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&mImpl->info, cps[i], &advance, &lsb);
    x += static_cast<float>(advance) * scale;
    if (i + 1 < cps.size())
      x += static_cast<float>(stbtt_GetCodepointKernAdvance(&mImpl->info, cps[i], cps[i + 1])) * scale;
  }
  return x;
}

void TrueTypeFont::DrawText(SoftwareRenderer& renderer, const std::string& text, float x, float baseline,
                            float pixelHeight, const IColor& color) const
{
  if (pixelHeight <= 0.f)
    return;
  const float scale = stbtt_ScaleForPixelHeight(&mImpl->info, pixelHeight);
  const std::vector<int> cps = DecodeUTF8(text);
  const float baseY = std::floor(baseline + 0.5f);
  std::vector<uint8_t> mask;
  for (size_t i = 0; i < cps.size(); ++i)
  {
    // floor rather than a cast keeps the shift in [0, 1) left of zero too: x = -0.25 gives origin
    // -1 and shift 0.75.
    const float originX = std::floor(x);
    const float shiftX = x - originX;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&mImpl->info, cps[i], scale, scale, shiftX, 0.f, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A space has an empty box: nothing is drawn, but the pen still moves on below.
    if (w > 0 && h > 0 && w < 4096 && h < 4096)
    {
      mask.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
      stbtt_MakeCodepointBitmapSubpixel(&mImpl->info, mask.data(), w, h, w, scale, scale, shiftX, 0.f, cps[i]);
      renderer.DrawCoverageMask(mask.data(), w, h, w, static_cast<int>(originX) + x0, static_cast<int>(baseY) + y0,
                                color);
    }
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&mImpl->info, cps[i], &advance, &lsb);
    x += static_cast<float>(advance) * scale;
    if (i + 1 < cps.size())
      x += static_cast<float>(stbtt_GetCodepointKernAdvance(&mImpl->info, cps[i], cps[i + 1])) * scale;
  }
}

} // namespace iplug
