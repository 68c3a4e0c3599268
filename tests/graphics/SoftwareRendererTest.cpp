// The software renderer: compositing, coverage and bitmap resampling.

#include <gtest/gtest.h>

#include "graphics/SoftwareRenderer.h"

using namespace iplug;

namespace {

// Pixels are four bytes wide with alpha at index 3. The tests draw only greys, so checking channel
// 0 stands for all three colours. The pointer is into the buffer and lasts no longer than it.
const uint8_t* Px(const PixelBuffer& b, int x, int y)
{
  return b.Row(y) + x * 4;
}

// A source picture of 1-pixel black and white columns, opaque.
PixelBuffer Stripes(int w, int h)
{
  PixelBuffer src(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
    {
      uint8_t* p = src.Row(y) + x * 4;
      // Even columns are black and odd ones white; every row is the same, so vertical filtering
      // cannot change a result.
      p[0] = p[1] = p[2] = (x % 2) ? 255 : 0;
      p[3] = 255;
    }
  return src;
}

} // namespace

TEST(SoftwareRenderer, HalfTransparentWhiteOverBlackGivesMidGrey)
{
  PixelBuffer target(4, 4);
  SoftwareRenderer r(target);
  // The opaque black base matters: alpha becomes 128 + 255 x 127/255 = 255, and each colour 128 +
  // 0.
  r.Clear(COLOR_BLACK);
  r.FillRect(IRECT(0, 0, 4, 4), IColor(128, 255, 255, 255));
  EXPECT_EQ(Px(target, 1, 1)[0], 128);
  EXPECT_EQ(Px(target, 1, 1)[3], 255) << "over an opaque pixel the result stays opaque";
}

TEST(SoftwareRenderer, PartlyCoveredPixelsTakeTheirCoverage)
{
  PixelBuffer target(4, 1);
  SoftwareRenderer r(target);
  // The right edge at 2.5 covers half of pixel 2, so its alpha is 255 x 0.5 = 127.5, rounded to
  // 128. Pixel 3 is untouched and keeps the new buffer's zero.
  r.FillRect(IRECT(0.f, 0.f, 2.5f, 1.f), COLOR_WHITE);
  EXPECT_EQ(Px(target, 1, 0)[3], 255);
  EXPECT_EQ(Px(target, 2, 0)[3], 128) << "half-covered pixel";
  EXPECT_EQ(Px(target, 3, 0)[3], 0);
}

TEST(SoftwareRenderer, ClipLimitsDrawing)
{
  PixelBuffer target(4, 4);
  SoftwareRenderer r(target);
  // The right and bottom edges are exclusive: 1 to 3 admits pixels 1 and 2, so (3, 3) stays empty.
  r.SetClip(IRECT(1, 1, 3, 3));
  r.FillRect(IRECT(0, 0, 4, 4), COLOR_WHITE);
  EXPECT_EQ(Px(target, 0, 0)[3], 0);
  EXPECT_EQ(Px(target, 2, 2)[3], 255);
  EXPECT_EQ(Px(target, 3, 3)[3], 0);
}

TEST(SoftwareRenderer, MinifyingAveragesTheCoveredSourcePixels)
{
  // Halved, each device pixel covers one black and one white column; at
  // smaller ratios a box of 3.3 columns holds 40..60 % white. Sampling
  // without a filter would give 0 or 255.
  struct Case
  {
    int srcW;
    float destW;
    int minGrey, maxGrey;
  };
  // 16 to 8 averages two columns to 127.5. 30 to 9 and 64 to 19.2 both shrink by 3.33, where 40 to
  // 60 % white is 102 to 153; the limits leave a little room around that.
  const Case cases[] = {{16, 8.f, 126, 129}, {30, 9.f, 95, 160}, {64, 19.2f, 95, 160}};
  for (const Case& c : cases)
  {
    const PixelBuffer src = Stripes(c.srcW, 4);
    PixelBuffer target(32, 4);
    SoftwareRenderer r(target);
    r.DrawBitmapRegion(src, 0, 0, c.srcW, 4, IRECT(0.f, 0.f, c.destW, 2.f));
    // Truncating 19.2 to 19 stops at pixel 18, leaving out pixel 19, which the destination covers
    // only in part.
    for (int x = 0; x < static_cast<int>(c.destW); ++x)
    {
      EXPECT_GE(Px(target, x, 0)[0], c.minGrey) << "no aliasing: pixel " << x << " of " << c.srcW << " -> " << c.destW;
      EXPECT_LE(Px(target, x, 0)[0], c.maxGrey) << "no aliasing: pixel " << x << " of " << c.srcW << " -> " << c.destW;
    }
  }
}

TEST(SoftwareRenderer, MagnifyingInterpolatesBetweenSourcePixels)
{
  PixelBuffer src(2, 1);
  uint8_t* p = src.Row(0);
  p[0] = p[1] = p[2] = 0;
  p[3] = 255;
  p[4] = p[5] = p[6] = 200;
  p[7] = 255;
  PixelBuffer target(8, 1);
  SoftwareRenderer r(target);
  r.DrawBitmapRegion(src, 0, 0, 2, 1, IRECT(0, 0, 8, 1));
  EXPECT_EQ(Px(target, 0, 0)[0], 0) << "edge pixel holds the source";
  EXPECT_EQ(Px(target, 7, 0)[0], 200);
  for (int x = 1; x < 8; ++x)
    EXPECT_GE(Px(target, x, 0)[0], Px(target, x - 1, 0)[0]) << "monotonic ramp at pixel " << x;
  // Pixel 4 has its centre at 4.5 / 4 - 0.5 = 0.625 of the way from the first source centre to the
  // second, and 200 x 0.625 = 125.
  EXPECT_NEAR(Px(target, 4, 0)[0], 125, 2) << "between the two source pixels";
}

TEST(SoftwareRenderer, RegionOutsideTheSourceIsIgnored)
{
  const PixelBuffer src = Stripes(4, 4);
  PixelBuffer target(4, 4);
  SoftwareRenderer r(target);
  // Columns 2 to 6 overrun the 4-pixel source; the next two calls try a negative origin and a zero
  // width.
  r.DrawBitmapRegion(src, 2, 2, 4, 4, IRECT(0, 0, 4, 4));
  r.DrawBitmapRegion(src, -1, 0, 2, 2, IRECT(0, 0, 4, 4));
  r.DrawBitmapRegion(src, 0, 0, 0, 2, IRECT(0, 0, 4, 4));
  // Stripes is opaque, so zero alpha means that none of the three calls reached this pixel.
  EXPECT_EQ(Px(target, 1, 1)[3], 0) << "nothing drawn from an invalid region";
}
