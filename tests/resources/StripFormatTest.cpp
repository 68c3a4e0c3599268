// The seven PNG strips: pixel sizes, frame layout and PNG format as the
// editor's bitmap loader expects them.
#include <gtest/gtest.h>

#include "DecodedStrip.h"

namespace {

using morvane::test::DecodedStrip;
using morvane::test::FindResource;
using morvane::test::PngHeader;
using morvane::test::ReadPngHeader;

// Checks the embedded strips first by their PNG header alone and then by their decoded pixels.
// Each row of kStrips becomes one run of both parameterised tests, which fetch the bytes with
// FindResource and hand them to ReadPngHeader or DecodedStrip. Two further tests look at alpha
// only: the background must be solid, and strips with several frames must be clear at the corners.
// Frames are stacked vertically, so a strip's height is its frame count times the height of one
// frame.
struct StripCase {
  const char* name; // stored name, quotes included
  unsigned width;   // pixels
  unsigned height;  // pixels, all frames
  int frames;
};

// The height divided by the frames gives one frame: 7930 / 61 is 130 for the knob and 10614 / 61
// is 174 for the needle.
const StripCase kStrips[] = {
    {"\"BG@2X.PNG\"", 1470, 626, 1},      {"\"BUTTON@2X.PNG\"", 138, 276, 2},
    {"\"ATTACK@2X.PNG\"", 130, 520, 4},   {"\"RELEASE@2X.PNG\"", 130, 780, 6},
    {"\"RATIO@2X.PNG\"", 130, 650, 5},    {"\"KNOB@2X.PNG\"", 130, 7930, 61},
    {"\"NEEDLE@2X.PNG\"", 274, 10614, 61},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

// Adds no state of its own; it only gives the TEST_P cases their StripCase.
class StripFormat : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripFormat, HeaderSaysExactSizeWithEightBitRgba) {
  const StripCase& s = GetParam();
  const unsigned char* data = nullptr;
  unsigned long size = 0;
  ASSERT_TRUE(FindResource(s.name, &data, &size)) << s.name << " is not embedded";
  const PngHeader h = ReadPngHeader(data, size);
  // Stops here on a bad header, because the fields compared below mean nothing without one.
  ASSERT_TRUE(h.valid) << s.name << " has no PNG signature and IHDR";
  EXPECT_EQ(h.width, s.width) << s.name << " width in pixels";
  EXPECT_EQ(h.height, s.height) << s.name << " height in pixels";
  EXPECT_EQ(h.bitDepth, 8) << s.name << " bits per channel";
  EXPECT_EQ(h.colourType, 6) << s.name << " colour type (6 = RGB with alpha)";
}

TEST_P(StripFormat, DecodesIntoWholeFramesEachWithContent) {
  const StripCase& s = GetParam();
  const unsigned char* data = nullptr;
  unsigned long size = 0;
  ASSERT_TRUE(FindResource(s.name, &data, &size));
  const DecodedStrip strip(data, size, s.frames);
  ASSERT_TRUE(strip.Ok()) << s.name << " does not decode";
  ASSERT_EQ(strip.Height() % s.frames, 0) << s.name << " height is not a whole number of frames";
  // The bitmaps are drawn at twice the unit size, so a 130 pixel frame is 65 units high, while an
  // odd height would end on half a unit.
  ASSERT_EQ(strip.FrameHeight() % 2, 0) << s.name << " frame height is not whole units at 2x";
  for (int f = 0; f < s.frames; ++f) {
    // Counts pixels whose alpha, channel 3, is above 128. Asking for more than 100 of them keeps a
    // few stray pixels from passing as a drawn frame.
    int opaque = 0;
    for (int y = 0; y < strip.FrameHeight(); ++y) {
      for (int x = 0; x < strip.Width(); ++x) opaque += strip.At(f, x, y, 3) > 128 ? 1 : 0;
    }
    EXPECT_GT(opaque, 100) << s.name << " frame " << f << " is (nearly) empty";
  }
}

INSTANTIATE_TEST_SUITE_P(AllStrips, StripFormat, ::testing::ValuesIn(kStrips),
                         [](const ::testing::TestParamInfo<StripCase>& p) {
                           std::string n = p.param.name;
                           return n.substr(1, n.find('@') - 1);
                         });

TEST(StripCoverage, BackgroundIsOpaqueEverywhere) {
  const unsigned char* data = nullptr;
  unsigned long size = 0;
  ASSERT_TRUE(FindResource("\"BG@2X.PNG\"", &data, &size));
  const DecodedStrip bg(data, size, 1);
  ASSERT_TRUE(bg.Ok());
  // Counting first gives one failure with a total, where a check for each pixel could print
  // 920,220 of them (1470 x 626).
  int seeThrough = 0;
  for (int y = 0; y < bg.Height(); ++y) {
    for (int x = 0; x < bg.Width(); ++x) seeThrough += bg.At(0, x, y, 3) != 255 ? 1 : 0;
  }
  EXPECT_EQ(seeThrough, 0) << "background pixels that are not fully opaque";
}

TEST(StripCoverage, ControlStripsAreTransparentAtTheirFrameCorners) {
  // Knobs, switch and needle are drawn over the background: the corners of
  // every frame must let it show through.
  for (const StripCase& s : kStrips) {
    // Leaves out the background, the one strip with a single frame, which has to be opaque in its
    // corners.
    if (s.frames == 1) continue;
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    ASSERT_TRUE(FindResource(s.name, &data, &size));
    const DecodedStrip strip(data, size, s.frames);
    ASSERT_TRUE(strip.Ok());
    const int w = strip.Width(), h = strip.FrameHeight();
    for (int f = 0; f < s.frames; ++f) {
      // Corner coordinates are inclusive, so a 130 x 130 frame is probed at 0 and 129 on each
      // axis.
      for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1},
                                 std::pair{w - 1, h - 1}}) {
        EXPECT_EQ(strip.At(f, x, y, 3), 0)
            << s.name << " frame " << f << " corner " << x << "," << y << " is not transparent";
      }
    }
  }
}

} // namespace
