#pragma once

#include <cmath>

// Where things sit on the faceplate and how the moving parts turn. The
// background and the strips are drawn from these same numbers, so the scales
// printed on the panel line up with the pointers in the strips.
//
// Positions are editor units; the artwork is drawn at 2 pixels per unit.
namespace morvane::art::geometry {

constexpr float kPixelsPerUnit = 2.0f;
constexpr float kPi = 3.14159265358979f;

// Background: one unit wider and taller than the 734 x 312 editor.
constexpr int kPanelWidthUnits = 735;
constexpr int kPanelHeightUnits = 313;

// Knob frames are 65 x 65 units, the switch 69 x 69, the meter 137 x 87.
constexpr float kKnobFrameUnits = 65.0f;
constexpr float kSwitchFrameUnits = 69.0f;
constexpr float kMeterWidthUnits = 137.0f;
constexpr float kMeterHeightUnits = 87.0f;

// Frame counts of the strips.
constexpr int kContinuousFrames = 61;
constexpr int kAttackSteps = 4;
constexpr int kReleaseSteps = 6;
constexpr int kRatioSteps = 5;
constexpr int kSwitchFrames = 2;
constexpr int kNeedleFrames = 61;

struct Point {
  float x;
  float y;
};

// Top-left corners of the controls.
constexpr Point kRatioAt{62.0f, 58.0f};
constexpr Point kThresholdAt{198.0f, 59.0f};
constexpr Point kAttackAt{335.0f, 59.0f};
constexpr Point kReleaseAt{471.0f, 58.0f};
constexpr Point kFilterAt{608.0f, 58.0f};
constexpr Point kGainAt{61.0f, 202.0f};
constexpr Point kMixAt{198.0f, 203.0f};
constexpr Point kSwitchAt{331.0f, 194.0f};
constexpr Point kMeterAt{568.0f, 165.0f};

// Centre of a knob whose frame starts at `at`.
constexpr Point KnobCentre(Point at) {
  return Point{at.x + 0.5f * kKnobFrameUnits, at.y + 0.5f * kKnobFrameUnits};
}

// Knob body radii, in units from the knob centre.
constexpr float kKnobSkirtRadius = 23.5f; // outer edge of the knurled skirt
constexpr float kKnobCapRadius = 17.0f;   // the raised cap
constexpr float kScaleTickInner = 27.0f;  // printed scale around the knob
constexpr float kScaleTickOuter = 30.5f;
constexpr float kStepTextRadius = 41.0f;  // centre of the step captions

// Continuous knobs turn through 270 degrees, clockwise from -135 (seven
// o'clock) to +135 (five o'clock); angles are measured clockwise from straight up.
constexpr float kSweepDegrees = 270.0f;

inline float ContinuousAngleDegrees(int frame, int frames) {
  return -0.5f * kSweepDegrees +
         kSweepDegrees * static_cast<float>(frame) / static_cast<float>(frames - 1);
}

// Stepped knobs spread their steps evenly over 240 degrees.
constexpr float kStepSweepDegrees = 240.0f;

inline float StepAngleDegrees(int step, int steps) {
  return -0.5f * kStepSweepDegrees +
         kStepSweepDegrees * static_cast<float>(step) / static_cast<float>(steps - 1);
}

// Offset, in the units of r, of a point at radius r and a clockwise-from-up angle.
inline Point Polar(float r, float degrees) {
  const float a = degrees * kPi / 180.0f;
  return Point{r * std::sin(a), -r * std::cos(a)};
}

// Needle meter, in units relative to the meter's top-left corner. The needle
// turns about a pivot hidden below the dial; frame 0 (no gain reduction) lies
// at the left end of the scale and frame 60 (35 dB) at the right end, with the
// angle linear in dB.
constexpr Point kNeedlePivot{68.5f, 104.0f};
constexpr float kNeedleSweepDegrees = 76.0f;
constexpr float kMeterFullScaleDb = 35.0f;
constexpr float kDialInset = 5.0f;        // window edge inside the meter rectangle
constexpr float kHoodTop = 66.0f;         // top of the band that hides the pivot
constexpr float kDialArcRadius = 74.0f;   // scale arc; ticks point outward from it
constexpr float kNeedleTipRadius = 80.0f;
constexpr float kDialTextRadius = 88.5f;

inline float NeedleAngleDegrees(float db) {
  return -0.5f * kNeedleSweepDegrees + kNeedleSweepDegrees * db / kMeterFullScaleDb;
}

inline float NeedleFrameDb(int frame, int frames) {
  return kMeterFullScaleDb * static_cast<float>(frame) / static_cast<float>(frames - 1);
}

} // namespace morvane::art::geometry
