/*
 * Draws rectangles, triangles, bitmaps and masks into a premultiplied RGBA buffer on the CPU. Each
 * drawing call cuts its area to mClip, works out how much of each pixel is covered, and hands
 * premultiplied colour to BlendPixel; Clear and opaque pixels in DrawPixels are stored directly.
 * mClip is the state shared by the calls: it stays on whole pixels inside the target, which is
 * what lets the loops address rows without further checks. Scaled bitmaps first get per-axis
 * sampling weights from MakeTaps.
 */
#include "SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace iplug {

namespace {

// Fraction of the pixel [i, i + 1) covered by the interval [a, b).
float Coverage(int i, float a, float b)
{
  // For pixel 3 and the interval 2.25 to 3.5, lo is 3 and hi is 3.5, so half the pixel is covered.
  const float lo = std::max(static_cast<float>(i), a);
  const float hi = std::min(static_cast<float>(i + 1), b);
  return hi > lo ? hi - lo : 0.f;
}

// Resampling taps of one axis: for each device pixel, a run of source
// indices with their weights (summing to 1).
struct AxisTaps
{
  // Device pixel i reads count[i] source pixels starting at first[i]; their weights start at
  // weights[offset[i]]. The runs differ in length, so they share one flat array.
  std::vector<int> first;
  std::vector<int> count;
  std::vector<size_t> offset;
  std::vector<float> weights;
};

// Device pixels [p0, p1) of an axis along which nSrc source pixels are
// stretched over the device interval [d0, d1).
AxisTaps MakeTaps(int p0, int p1, float d0, float d1, int nSrc)
{
  AxisTaps taps;
  const float ratio = (d1 - d0) / static_cast<float>(nSrc); // device pixels per source pixel
  const int n = p1 - p0;
  taps.first.resize(static_cast<size_t>(n));
  taps.count.resize(static_cast<size_t>(n));
  taps.offset.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
  {
    // Uses the absolute pixel position p0 + i, so a pixel gets the same weights however the clip
    // cuts the range.
    const float u = (static_cast<float>(p0 + i) + 0.5f - d0) / ratio; // source coordinate of the pixel centre
    const size_t at = taps.weights.size();
    taps.offset[static_cast<size_t>(i)] = at;
    int first = 0;
    // When shrinking, each device pixel averages all the source pixels beneath it. With 4 source
    // pixels over 2 device pixels the ratio is 0.5 and half is 1: pixel 0 has u = 1, spans 0 to 2
    // and weighs sources 0 and 1 at 0.5 each.
    if (ratio < 1.f)
    {
      const float half = 0.5f / ratio;
      const float a = std::max(0.f, u - half);
      const float b = std::min(static_cast<float>(nSrc), u + half);
      first = std::max(0, static_cast<int>(std::floor(a)));
      // b is exclusive: a span ending at exactly 2 has source pixel 1 as its last.
      const int last = std::min(nSrc - 1, static_cast<int>(std::ceil(b)) - 1);
      float sum = 0.f;
      for (int j = first; j <= last; ++j)
      {
        const float w = Coverage(j, a, b);
        taps.weights.push_back(w);
        sum += w;
      }
      // At the ends of the source the span is cut short; dividing by the actual sum keeps the edge
      // from turning darker or more transparent.
      if (sum > 0.f)
        for (size_t k = at; k < taps.weights.size(); ++k)
          taps.weights[k] /= sum;
    }
    else
    {
      // When enlarging, or at equal size, blends the two nearest source centres, which lie at half
      // positions. At ratio 2, device pixel 1 has u = 0.75 and s = 0.25, giving weights 0.75 and
      // 0.25. Beyond the outermost centres both indices clamp to the same pixel, which then takes
      // the full weight.
      const float s = u - 0.5f;
      const int j0 = static_cast<int>(std::floor(s));
      const float f = s - static_cast<float>(j0);
      const int a = std::min(std::max(j0, 0), nSrc - 1);
      const int b = std::min(std::max(j0 + 1, 0), nSrc - 1);
      first = a;
      if (a == b)
        taps.weights.push_back(1.f);
      else
      {
        taps.weights.push_back(1.f - f);
        taps.weights.push_back(f);
      }
    }
    taps.first[static_cast<size_t>(i)] = first;
    taps.count[static_cast<size_t>(i)] = static_cast<int>(taps.weights.size() - at);
  }
  return taps;
}

// Rounds to the nearest byte, clamped to 0..255.
uint8_t ToByte(float v)
{
  // Written as a negated test so that NaN also gives 0.
  if (!(v > 0.f))
    return 0;
  // Larger values must not reach the cast, since converting a float that does not fit a byte is
  // undefined.
  if (v >= 254.5f)
    return 255;
  return static_cast<uint8_t>(v + 0.5f);
}

} // namespace

// The initial clip is the target's size at this moment; after a resize, SetClip must be called to
// bring it up to date.
SoftwareRenderer::SoftwareRenderer(PixelBuffer& target)
  : mTarget(target)
  , mClip(0.f, 0.f, static_cast<float>(target.Width()), static_cast<float>(target.Height()))
{
}

void SoftwareRenderer::SetClip(const IRECT& clipPx)
{
  const IRECT bounds(0.f, 0.f, static_cast<float>(mTarget.Width()), static_cast<float>(mTarget.Height()));
  // Aligning outwards and then cutting to the target upholds the whole-pixel, in-bounds rule for
  // mClip.
  mClip = clipPx.GetPixelAligned().Intersect(bounds);
}

void SoftwareRenderer::Clear(const IColor& color)
{
  // Replaces pixels without blending, so colour must be premultiplied here: 200 at alpha 128 is
  // stored as 100.
  const float a = static_cast<float>(color.A) / 255.f;
  const uint8_t px[4] = {ToByte(static_cast<float>(color.R) * a), ToByte(static_cast<float>(color.G) * a),
                         ToByte(static_cast<float>(color.B) * a), static_cast<uint8_t>(color.A)};
  for (int y = static_cast<int>(mClip.T); y < static_cast<int>(mClip.B); ++y)
  {
    uint8_t* row = mTarget.Row(y);
    for (int x = static_cast<int>(mClip.L); x < static_cast<int>(mClip.R); ++x)
      for (int c = 0; c < 4; ++c)
        row[x * 4 + c] = px[c];
  }
}

// Expects all four values premultiplied and in 0..255. Callers scale colour and alpha by the same
// factor, which keeps colour from exceeding alpha.
void SoftwareRenderer::BlendPixel(uint8_t* px, float r, float g, float b, float a)
{
  // Source over, premultiplied: dst = src + dst * (1 - srcAlpha).
  const float keep = 1.f - a / 255.f;
  // Red 100 at alpha 128 over 200 keeps 127/255 of the old value: 100 + 99.6 rounds to 200.
  px[0] = ToByte(r + static_cast<float>(px[0]) * keep);
  px[1] = ToByte(g + static_cast<float>(px[1]) * keep);
  px[2] = ToByte(b + static_cast<float>(px[2]) * keep);
  px[3] = ToByte(a + static_cast<float>(px[3]) * keep);
}

void SoftwareRenderer::FillRect(const IRECT& rectPx, const IColor& color)
{
  // The area grows to whole pixels, and coverage then fades the partly covered edges. A left edge
  // at 10.25 gives pixel 10 a coverage of 0.75.
  const IRECT area = rectPx.GetPixelAligned().Intersect(mClip);
  if (area.Empty())
    return;
  const float a = static_cast<float>(color.A);
  for (int y = static_cast<int>(area.T); y < static_cast<int>(area.B); ++y)
  {
    const float cy = Coverage(y, rectPx.T, rectPx.B);
    uint8_t* row = mTarget.Row(y);
    for (int x = static_cast<int>(area.L); x < static_cast<int>(area.R); ++x)
    {
      // Horizontal and vertical coverage multiply, so a corner pixel covered 0.5 each way gets a
      // quarter of the colour.
      const float k = cy * Coverage(x, rectPx.L, rectPx.R) * a / 255.f;
      BlendPixel(row + x * 4, static_cast<float>(color.R) * k, static_cast<float>(color.G) * k,
                 static_cast<float>(color.B) * k, 255.f * k);
    }
  }
}

void SoftwareRenderer::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3)
{
  const IRECT box = IRECT(std::min({x1, x2, x3}), std::min({y1, y2, y3}), std::max({x1, x2, x3}),
                          std::max({y1, y2, y3})).GetPixelAligned().Intersect(mClip);
  if (box.Empty())
    return;
  // Twice the signed area. Zero means the corners lie on one line and there is nothing to fill.
  const float area = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
  if (area == 0.f)
    return;
  // The sign depends on the order of the corners; multiplying the edge tests by it makes either
  // order work.
  const float sign = area > 0.f ? 1.f : -1.f;
  auto inside = [&](float px, float py) {
    const float e1 = ((x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)) * sign;
    const float e2 = ((x3 - x2) * (py - y2) - (y3 - y2) * (px - x2)) * sign;
    const float e3 = ((x1 - x3) * (py - y3) - (y1 - y3) * (px - x3)) * sign;
    return e1 >= 0.f && e2 >= 0.f && e3 >= 0.f;
  };
  const float a = static_cast<float>(color.A);
  for (int y = static_cast<int>(box.T); y < static_cast<int>(box.B); ++y)
  {
    uint8_t* row = mTarget.Row(y);
    for (int x = static_cast<int>(box.L); x < static_cast<int>(box.R); ++x)
    {
      // Coverage is estimated from a 4 by 4 grid of points at 0.125, 0.375, 0.625 and 0.875 of the
      // pixel. 8 hits give 8 / 16, half the colour.
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.f,
                         static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.f)
                    ? 1
                    : 0;
      if (!hits)
        continue;
      const float k = static_cast<float>(hits) / 16.f * a / 255.f;
      BlendPixel(row + x * 4, static_cast<float>(color.R) * k, static_cast<float>(color.G) * k,
                 static_cast<float>(color.B) * k, 255.f * k);
    }
  }
}

void SoftwareRenderer::DrawRectFrame(const IRECT& r, const IColor& color, float t)
{
  FillRect(IRECT(r.L, r.T, r.R, r.T + t), color);
  FillRect(IRECT(r.L, r.B - t, r.R, r.B), color);
  // The sides run between the top and bottom bars, so a translucent colour is not blended twice in
  // the corners. For a frame from 0 to 50 with t = 2 they span 2 to 48.
  FillRect(IRECT(r.L, r.T + t, r.L + t, r.B - t), color);
  FillRect(IRECT(r.R - t, r.T + t, r.R, r.B - t), color);
}

void SoftwareRenderer::DrawBitmapRegion(const PixelBuffer& src, int srcX, int srcY, int srcW, int srcH,
                                        const IRECT& destPx)
{
  // A source region that reaches outside the picture draws nothing; it is not trimmed to fit.
  if (srcX < 0 || srcY < 0 || srcW <= 0 || srcH <= 0 || srcX + srcW > src.Width() || srcY + srcH > src.Height())
    return;
  if (destPx.Empty())
    return;
  const IRECT area = destPx.GetPixelAligned().Intersect(mClip);
  if (area.Empty())
    return;

  const int x0 = static_cast<int>(area.L), x1 = static_cast<int>(area.R);
  const int y0 = static_cast<int>(area.T), y1 = static_cast<int>(area.B);
  // Weights come from the exact destination edges, not the clipped ones, so redrawing part of a
  // bitmap matches a full draw. Both axes are prepared once and multiplied per pixel.
  const AxisTaps tx = MakeTaps(x0, x1, destPx.L, destPx.R, srcW);
  const AxisTaps ty = MakeTaps(y0, y1, destPx.T, destPx.B, srcH);

  for (int y = y0; y < y1; ++y)
  {
    const size_t iy = static_cast<size_t>(y - y0);
    const float cy = Coverage(y, destPx.T, destPx.B);
    uint8_t* row = mTarget.Row(y);
    for (int x = x0; x < x1; ++x)
    {
      const size_t ix = static_cast<size_t>(x - x0);
      float acc[4] = {0.f, 0.f, 0.f, 0.f};
      for (int ky = 0; ky < ty.count[iy]; ++ky)
      {
        const float wy = ty.weights[ty.offset[iy] + static_cast<size_t>(ky)];
        // Tap indices are relative to the source region and stay inside it, so scaling does not
        // pull in neighbouring parts of the picture.
        const uint8_t* srow = src.Row(srcY + ty.first[iy] + ky) + static_cast<size_t>(srcX) * 4;
        for (int kx = 0; kx < tx.count[ix]; ++kx)
        {
          const float w = wy * tx.weights[tx.offset[ix] + static_cast<size_t>(kx)];
          const uint8_t* sp = srow + static_cast<size_t>(tx.first[ix] + kx) * 4;
          // The source is premultiplied, so transparent pixels add no colour to the average.
          acc[0] += w * static_cast<float>(sp[0]);
          acc[1] += w * static_cast<float>(sp[1]);
          acc[2] += w * static_cast<float>(sp[2]);
          acc[3] += w * static_cast<float>(sp[3]);
        }
      }
      const float k = cy * Coverage(x, destPx.L, destPx.R);
      if (k <= 0.f || acc[3] * k < 0.5f / 255.f)
        continue;
      BlendPixel(row + x * 4, acc[0] * k, acc[1] * k, acc[2] * k, acc[3] * k);
    }
  }
}

void SoftwareRenderer::DrawPixels(const PixelBuffer& src, int x, int y)
{
  // Copies at whole-pixel positions without scaling, so neither taps nor coverage are needed.
  const IRECT area = IRECT(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + src.Width()),
                           static_cast<float>(y + src.Height())).Intersect(mClip);
  if (area.Empty())
    return;
  const int x0 = static_cast<int>(area.L), x1 = static_cast<int>(area.R);
  for (int py = static_cast<int>(area.T); py < static_cast<int>(area.B); ++py)
  {
    uint8_t* row = mTarget.Row(py);
    const uint8_t* srow = src.Row(py - y);
    for (int px = x0; px < x1; ++px)
    {
      const uint8_t* sp = srow + (px - x) * 4;
      uint8_t* dp = row + px * 4;
      // Full alpha leaves nothing of the old pixel, so a plain copy equals the blend. Alpha 0
      // changes nothing and is skipped.
      if (sp[3] == 255)
      {
        dp[0] = sp[0];
        dp[1] = sp[1];
        dp[2] = sp[2];
        dp[3] = 255;
      }
      else if (sp[3] != 0)
        BlendPixel(dp, static_cast<float>(sp[0]), static_cast<float>(sp[1]), static_cast<float>(sp[2]),
                   static_cast<float>(sp[3]));
    }
  }
}

void SoftwareRenderer::DrawCoverageMask(const uint8_t* mask, int w, int h, int stride, int x, int y,
                                        const IColor& color)
{
  if (!mask || w <= 0 || h <= 0)
    return;
  const IRECT area = IRECT(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                           static_cast<float>(y + h)).Intersect(mClip);
  if (area.Empty())
    return;
  for (int py = static_cast<int>(area.T); py < static_cast<int>(area.B); ++py)
  {
    uint8_t* row = mTarget.Row(py);
    // stride is the distance in bytes between mask rows and may be larger than w.
    const uint8_t* mrow = mask + static_cast<size_t>(py - y) * static_cast<size_t>(stride);
    for (int px = static_cast<int>(area.L); px < static_cast<int>(area.R); ++px)
    {
      // The mask byte scales the colour's own alpha: 128 with alpha 255 gives k of about 0.5.
      const float k = static_cast<float>(mrow[px - x]) / 255.f * static_cast<float>(color.A) / 255.f;
      if (k <= 0.f)
        continue;
      BlendPixel(row + px * 4, static_cast<float>(color.R) * k, static_cast<float>(color.G) * k,
                 static_cast<float>(color.B) * k, 255.f * k);
    }
  }
}

} // namespace iplug
