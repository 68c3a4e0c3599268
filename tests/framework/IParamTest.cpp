/*
 * Fixes the rules by which IParam holds, snaps, clamps, normalizes and prints a value. Tests set
 * up their own parameters with InitInt or InitDouble, or leave one untyped, then set values and
 * compare what is held or shown. Integer parameters snap to their step, while double parameters
 * use the step only to choose the decimals shown.
 */
#include "IParam.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

using iplug::IParam;

TEST(IParam, DefaultConstructedIsUntypedUnitRange)
{
  IParam p;
  EXPECT_EQ(p.Type(), IParam::kTypeNone);
  EXPECT_STREQ(p.GetName(), "");
  EXPECT_STREQ(p.GetLabel(), "");
  EXPECT_EQ(p.GetMin(), 0.0);
  EXPECT_EQ(p.GetMax(), 1.0);
  EXPECT_EQ(p.GetStep(), 1.0);
  EXPECT_EQ(p.GetDefault(), 0.0);
  EXPECT_EQ(p.Value(), 0.0);
  EXPECT_EQ(p.GetFlags(), 0);
  EXPECT_FALSE(p.GetStepped()) << "an untyped parameter must take any value in 0..1";
  EXPECT_EQ(p.NDisplayTexts(), 0);
  // The reported step of 1.0 does not act on the value while GetStepped is false: 0.37 is neither
  // rounded to 0 nor refused.
  p.Set(0.37);
  EXPECT_EQ(p.Value(), 0.37);
  EXPECT_EQ(p.ToNormalized(1.7), 1.0) << "normalising clamps to the range";
  EXPECT_EQ(p.ToNormalized(-3.0), 0.0);
}

TEST(IParam, IntegerSnapsToNearestStepHalvesAwayFromZeroAndClamps)
{
  IParam p;
  p.InitInt("Steps", 2, 0, 3);
  EXPECT_EQ(p.Type(), IParam::kTypeInt);
  EXPECT_TRUE(p.GetStepped());
  EXPECT_EQ(p.GetStep(), 1.0);
  struct Case { double in; double held; };
  // Covers halves, values just beside them and values outside 0..3. For example 2.4999 goes down
  // to 2 and 2.5 up to 3, while 3.6 is nearest to 4 and is held at the maximum 3. Infinities end
  // at the range's ends, unlike NaN, which is ignored.
  const Case cases[] = {{1.5, 2.0}, {0.5, 1.0}, {2.4999, 2.0}, {2.5, 3.0}, {-0.4, 0.0},
                        {-7.0, 0.0}, {3.6, 3.0}, {1e300, 3.0},
                        {std::numeric_limits<double>::infinity(), 3.0},
                        {-std::numeric_limits<double>::infinity(), 0.0}};
  for (const Case& c : cases)
  {
    p.Set(c.in);
    EXPECT_EQ(p.Value(), c.held) << "integer parameter set to " << c.in;
  }
  IParam signedSteps;
  signedSteps.InitInt("Signed", 0, -5, 5);
  // Rounding halves upwards would give -2 here, so this case tells the two rules apart.
  signedSteps.Set(-2.5);
  EXPECT_EQ(signedSteps.Value(), -3.0) << "a negative half step rounds away from zero";
}

TEST(IParam, NaNIsIgnoredBySetAndSetNormalized)
{
  IParam p;
  p.InitDouble("Gain", 5.0, 0.0, 25.0, 0.1, "dB");
  p.Set(std::nan(""));
  EXPECT_EQ(p.Value(), 5.0);
  p.SetNormalized(std::nan(""));
  EXPECT_EQ(p.Value(), 5.0);
}

TEST(IParam, NormalisationIsLinearOverTheRange)
{
  IParam p;
  p.InitDouble("Filter", 10.0, 10.0, 200.0, 1.0, "Hz");
  EXPECT_EQ(p.ToNormalized(10.0), 0.0);
  EXPECT_EQ(p.ToNormalized(200.0), 1.0);
  EXPECT_DOUBLE_EQ(p.ToNormalized(105.0), 0.5);
  // 10 + 0.25 * 190 = 57.5, which lies between whole steps of 1.0. Setting it below must keep the
  // half, as a double parameter is not snapped.
  EXPECT_DOUBLE_EQ(p.FromNormalized(0.25), 57.5);
  EXPECT_FALSE(p.GetStepped()) << "double parameters take any value in range";
  p.SetNormalized(0.25);
  EXPECT_DOUBLE_EQ(p.Value(), 57.5);
  EXPECT_DOUBLE_EQ(p.GetNormalized(), 0.25);
  p.SetNormalized(1.5);
  EXPECT_EQ(p.Value(), 200.0) << "normalised values beyond 1 clamp";
}

TEST(IParam, DisplayUsesTextsThenStepDecimalsThenLabel)
{
  IParam steps;
  steps.InitInt("Attack", 2, 0, 3);
  steps.SetDisplayText(0., "0.1ms");
  steps.SetDisplayText(3., "30ms");
  IParam gain;
  gain.InitDouble("Gain", 0.0, 0.0, 25.0, 0.1, "dB");
  IParam mix;
  mix.InitDouble("Mix", 100.0, 0.0, 100.0, 1.0, "%");
  IParam threshold;
  threshold.InitDouble("Threshold", 0.0, -64.0, 0.0, 1.0, "dB");

  // The expected text follows from three rules: a text set for the value replaces both number and
  // label; otherwise the step gives the decimals, one for 0.1 and none for 1.0; the label then
  // follows after a space. "Attack" has no label, so its step 2 prints as "2" in both forms.
  struct Case { IParam* param; double value; const char* display; const char* withLabel; };
  const Case cases[] = {
    {&steps, 3.0, "30ms", "30ms"},       {&steps, 0.0, "0.1ms", "0.1ms"},
    {&steps, 2.0, "2", "2"},             {&gain, 12.34, "12.3", "12.3 dB"},
    {&gain, 0.0, "0.0", "0.0 dB"},       {&mix, 42.6, "43", "43 %"},
    {&threshold, -0.3, "0", "0 dB"},     {&threshold, -12.0, "-12", "-12 dB"},
    // Exact halves round away from zero, as Set snaps, and never show "-0".
    {&threshold, -0.5, "-1", "-1 dB"},   {&threshold, -0.4999, "0", "0 dB"},
    {&gain, 0.25, "0.3", "0.3 dB"},      {&mix, 2.5, "3", "3 %"},
  };
  for (const Case& c : cases)
  {
    c.param->Set(c.value);
    std::string text;
    c.param->GetDisplay(text);
    EXPECT_EQ(text, c.display) << c.param->GetName() << " at " << c.value;
    c.param->GetDisplayWithLabel(text);
    EXPECT_EQ(text, c.withLabel) << c.param->GetName() << " with label at " << c.value;
  }
  steps.Set(3.0);
  std::string bare;
  steps.GetDisplay(bare, false);
  EXPECT_EQ(bare, "3") << "display without texts shows the number";
  std::string between;
  // The value passed in is snapped before the text is looked up: 2.5 becomes 3, which has the text
  // "30ms". The parameter's own value plays no part in this overload.
  steps.GetDisplay(2.5, false, between);
  EXPECT_EQ(between, "30ms") << "a value between steps shows the step it would hold";
  steps.GetDisplay(2.6 / 3.0, true, between);
  EXPECT_EQ(between, "30ms") << "normalized 2.6 steps shows step 3";

  double value = -1.0;
  // The index counts texts in the order they were added, so index 1 is the text for value 3.
  // GetDisplayText below looks up by value instead and gives null for 1.0, which has no text.
  EXPECT_STREQ(steps.GetDisplayTextAtIdx(1, &value), "30ms");
  EXPECT_EQ(value, 3.0);
  EXPECT_EQ(steps.GetDisplayTextAtIdx(2), nullptr);
  EXPECT_EQ(steps.GetDisplayTextAtIdx(-1), nullptr);
  EXPECT_EQ(steps.GetDisplayText(1.0), nullptr);
}
