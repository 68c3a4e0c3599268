// The moving parts of the strips: knob pointers turn clockwise frame by
// frame, the needle sweeps from left to right, and the switch's engaged frame
// shows a lit lamp.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DecodedStrip.h"

namespace {

using morvane::test::DecodedStrip;
using morvane::test::FindResource;

constexpr double kPi = 3.14159265358979323846;

DecodedStrip Load(const char* name, int frames) {
  const unsigned char* data = nullptr;
  unsigned long size = 0;
  if (!FindResource(name, &data, &size)) return DecodedStrip(nullptr, 0, frames);
  return DecodedStrip(data, size, frames);
}

// Direction of the white pointer line, in degrees clockwise from straight up,
// from the centroid of the near-white opaque pixels around the frame centre.
// Returns NAN when no pointer is visible.
double PointerAngleDegrees(const DecodedStrip& s, int frame) {
  const double cx = 0.5 * s.Width(), cy = 0.5 * s.FrameHeight();
  double sx = 0.0, sy = 0.0;
  int n = 0;
  for (int y = 0; y < s.FrameHeight(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const bool white = s.At(frame, x, y, 3) >= 230 && s.At(frame, x, y, 0) >= 215 &&
                         s.At(frame, x, y, 1) >= 215 && s.At(frame, x, y, 2) >= 215;
      if (!white) continue;
      sx += x + 0.5 - cx;
      sy += y + 0.5 - cy;
      ++n;
    }
  }
  if (n < 20) return NAN;
  return std::atan2(sx / n, -sy / n) * 180.0 / kPi;
}

struct KnobCase {
  const char* name;
  int frames;
  double firstDegrees; // pointer of frame 0, within kAngleTolerance
  double lastDegrees;  // pointer of the last frame
};

// Continuous knobs sweep 270 degrees (seven to five o'clock); the stepped
// ones spread their steps over 240 degrees.
const KnobCase kKnobs[] = {
    {"\"KNOB@2X.PNG\"", 61, -135.0, 135.0},
    {"\"ATTACK@2X.PNG\"", 4, -120.0, 120.0},
    {"\"RELEASE@2X.PNG\"", 6, -120.0, 120.0},
    {"\"RATIO@2X.PNG\"", 5, -120.0, 120.0},
};
constexpr double kAngleTolerance = 3.0;

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const KnobCase& c, std::ostream* os) { *os << c.name; }

class KnobPointer : public ::testing::TestWithParam<KnobCase> {};

TEST_P(KnobPointer, TurnsClockwiseByEqualStepsAcrossTheSweep) {
  const KnobCase& k = GetParam();
  const DecodedStrip strip = Load(k.name, k.frames);
  ASSERT_TRUE(strip.Ok()) << k.name;
  std::vector<double> angles;
  for (int f = 0; f < k.frames; ++f) {
    angles.push_back(PointerAngleDegrees(strip, f));
    ASSERT_FALSE(std::isnan(angles.back())) << k.name << " frame " << f << " shows no pointer";
  }
  EXPECT_NEAR(angles.front(), k.firstDegrees, kAngleTolerance) << k.name << " frame 0 direction";
  EXPECT_NEAR(angles.back(), k.lastDegrees, kAngleTolerance) << k.name << " last frame direction";
  const double step = (k.lastDegrees - k.firstDegrees) / (k.frames - 1);
  for (std::size_t f = 1; f < angles.size(); ++f) {
    EXPECT_GT(angles[f], angles[f - 1]) << k.name << " pointer does not advance at frame " << f;
    EXPECT_NEAR(angles[f] - angles[f - 1], step, kAngleTolerance)
        << k.name << " uneven pointer step into frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(AllKnobs, KnobPointer, ::testing::ValuesIn(kKnobs),
                         [](const ::testing::TestParamInfo<KnobCase>& p) {
                           std::string n = p.param.name;
                           return n.substr(1, n.find('@') - 1);
                         });

// Horizontal centroid of the needle's opaque pixels, relative to the frame's
// centre line, in pixels.
double NeedleCentroidX(const DecodedStrip& s, int frame) {
  double sum = 0.0;
  int n = 0;
  for (int y = 0; y < s.FrameHeight(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.At(frame, x, y, 3) < 200) continue;
      sum += x + 0.5;
      ++n;
    }
  }
  return n > 0 ? sum / n - 0.5 * s.Width() : NAN;
}

TEST(Needle, RestsLeftAndSweepsSteadilyToTheRightAtFullScale) {
  const DecodedStrip strip = Load("\"NEEDLE@2X.PNG\"", 61);
  ASSERT_TRUE(strip.Ok());
  std::vector<double> xs;
  for (int f = 0; f < 61; ++f) {
    xs.push_back(NeedleCentroidX(strip, f));
    ASSERT_FALSE(std::isnan(xs.back())) << "needle frame " << f << " is empty";
  }
  EXPECT_LT(xs.front(), -20.0) << "frame 0 (no gain reduction) must rest at the left";
  EXPECT_GT(xs.back(), 20.0) << "frame 60 (full scale) must stand at the right";
  EXPECT_NEAR(xs.front(), -xs.back(), 3.0) << "the sweep is symmetric about the dial's centre";
  EXPECT_NEAR(xs[30], 0.0, 2.0) << "frame 30 (half scale) points straight up";
  for (std::size_t f = 1; f < xs.size(); ++f) {
    EXPECT_GT(xs[f], xs[f - 1]) << "needle does not move right into frame " << f;
  }
}

TEST(EngageSwitch, EngagedFrameShowsALitLampAndTheDryFrameDoesNot) {
  const DecodedStrip strip = Load("\"BUTTON@2X.PNG\"", 2);
  ASSERT_TRUE(strip.Ok());
  auto litPixels = [&](int frame) {
    int n = 0;
    for (int y = 0; y < strip.FrameHeight(); ++y) {
      for (int x = 0; x < strip.Width(); ++x) {
        const int r = strip.At(frame, x, y, 0), b = strip.At(frame, x, y, 2);
        n += strip.At(frame, x, y, 3) > 200 && r > 200 && r - b > 40 ? 1 : 0;
      }
    }
    return n;
  };
  EXPECT_EQ(litPixels(0), 0) << "frame 0 (dry) must show the lamp off";
  EXPECT_GT(litPixels(1), 300) << "frame 1 (engaged) must show the lamp lit";
}

} // namespace
