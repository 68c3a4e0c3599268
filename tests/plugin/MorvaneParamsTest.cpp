/*
 * Pins down the plug-in's public description and its parameters: configuration, identity, the
 * parameter table, display texts and the intake of changes. A parameter has two places that these
 * tests compare: the value held by its IParam object, and the copy that the plug-in takes over in
 * OnParamChange and that getters such as AttackIndex return. Setting the IParam and then calling
 * OnParamChange is the order used to move a value from one to the other. Each test creates its own
 * objects, so no state carries over.
 */
#include <string>

#include <gtest/gtest.h>

#include "MorvaneTestSupport.h"

using iplug::IParam;

TEST(MorvaneIdentity, ConfigurationAndIdentity)
{
  const iplug::Config config = Morvane::MakeConfig();
  EXPECT_EQ(config.nParams, 9);
  EXPECT_EQ(config.nPresets, 1);
  EXPECT_STREQ(config.channelIOStr, "1-1 2-2");
  // Four characters packed into one integer: M is 0x4D in the top byte, then R 0x52, V 0x56 and 1
  // as 0x31.
  EXPECT_EQ(config.uniqueID, 0x4D525631) << "plug-in code MRV1, first character most significant";
  EXPECT_EQ(config.mfrID, 0x56656C6B) << "maker code Velk";
  EXPECT_EQ(config.vendorVersion, 0x10000);
  EXPECT_TRUE(config.plugDoesChunks);
  EXPECT_TRUE(config.plugHasUI);
  EXPECT_FALSE(config.plugHostResize);
  EXPECT_FALSE(config.plugDoesMidiIn);
  EXPECT_EQ(config.plugType, iplug::kEffect);
  EXPECT_EQ(config.plugWidth, 734);
  EXPECT_EQ(config.plugHeight, 312);
  // The size limits are half and twice the default size in both directions: 367 and 1468 around
  // 734, 156 and 624 around 312.
  EXPECT_EQ(config.plugMinWidth, 367);
  EXPECT_EQ(config.plugMaxWidth, 1468);
  EXPECT_EQ(config.plugMinHeight, 156);
  EXPECT_EQ(config.plugMaxHeight, 624);
  EXPECT_STREQ(config.bundleID, "");

  auto plugin = MakeMorvane();
  EXPECT_STREQ(plugin->GetPluginName(), "Morvane");
  EXPECT_STREQ(plugin->GetProductName(), "Morvane");
  EXPECT_STREQ(plugin->GetMfrName(), "VelmoreKraftlab");
  EXPECT_EQ(plugin->GetPluginVersion(), 0x10000);
  EXPECT_EQ(plugin->GetUniqueID(), iplug::MakeFourCC('M', 'R', 'V', '1'));
  EXPECT_EQ(plugin->GetMfrID(), iplug::MakeFourCC('V', 'e', 'l', 'k'));
  EXPECT_EQ(plugin->GetLatency(), 0);
  EXPECT_EQ(plugin->NPresets(), 1);
  EXPECT_STREQ(plugin->GetPresetName(0), "empty");
  // One entry for each pair in channelIOStr, in the same order: index 0 is mono, index 1 is
  // stereo.
  ASSERT_EQ(plugin->IOConfigs().size(), 2u);
  EXPECT_EQ(plugin->IOConfigs()[0].NInputChannels(), 1);
  EXPECT_EQ(plugin->IOConfigs()[1].NOutputChannels(), 2);
  EXPECT_TRUE(static_cast<bool>(plugin->mMakeGraphicsFunc)) << "graphics-creation function installed";
  EXPECT_TRUE(static_cast<bool>(plugin->mLayoutFunc)) << "layout function installed";
}

TEST(MorvaneParameters, TableOfDefinitions)
{
  // One expected parameter. displayTexts is the number of fixed texts, and 0 means that the value
  // is shown as a number.
  struct Row
  {
    int index;
    const char* name;
    IParam::EParamType type;
    double defaultValue, minValue, maxValue, step;
    const char* label;
    bool stepped;
    int displayTexts;
  };
  // Bypass starts at 1, which here means engaged: the plug-in's Engaged copy is 1 by default, and
  // 0 is what lets the input through unchanged. Meter is in the table only to hold its index; it
  // has no type and no name.
  const Row rows[] = {
    {kAttack, "Attack", IParam::kTypeInt, 2, 0, 3, 1, "", true, 4},
    {kRelease, "Release", IParam::kTypeInt, 0, 0, 5, 1, "", true, 6},
    {kThreshold, "Threshold", IParam::kTypeDouble, 0, -64, 0, 1, "dB", false, 0},
    {kGain, "Gain", IParam::kTypeDouble, 0, 0, 25, 0.1, "dB", false, 0},
    {kMix, "Mix", IParam::kTypeDouble, 100, 0, 100, 1, "%", false, 0},
    {kFilter, "Filter", IParam::kTypeDouble, 10, 10, 200, 1, "Hz", false, 0},
    {kRatio, "Ratio", IParam::kTypeInt, 2, 0, 4, 1, "", true, 5},
    {kMeter, "", IParam::kTypeNone, 0, 0, 1, 1, "", false, 0},
    {kBypass, "Bypass", IParam::kTypeInt, 1, 0, 1, 1, "", true, 0},
  };
  auto plugin = MakeMorvane();
  ASSERT_EQ(plugin->NParams(), 9);
  for (const Row& r : rows)
  {
    const IParam* p = plugin->GetParam(r.index);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetName(), r.name) << "parameter " << r.index;
    EXPECT_EQ(p->Type(), r.type) << r.name;
    EXPECT_EQ(p->GetDefault(), r.defaultValue) << r.name;
    EXPECT_EQ(p->Value(), r.defaultValue) << r.name << " starts at its default";
    EXPECT_EQ(p->GetMin(), r.minValue) << r.name;
    EXPECT_EQ(p->GetMax(), r.maxValue) << r.name;
    EXPECT_EQ(p->GetStep(), r.step) << r.name;
    EXPECT_STREQ(p->GetLabel(), r.label) << r.name;
    EXPECT_EQ(p->GetStepped(), r.stepped) << r.name;
    EXPECT_EQ(p->NDisplayTexts(), r.displayTexts) << r.name;
    EXPECT_STREQ(p->GetGroup(), "") << r.name;
    // The stepped flag is masked out because GetStepped has checked it above.
    EXPECT_EQ(p->GetFlags() & ~IParam::kFlagStepped, 0) << r.name << " has no extra flags";
  }
}

TEST(MorvaneParameters, DisplayTextsInTableOrder)
{
  auto plugin = MakeMorvane();
  struct Texts { int index; std::vector<std::string> texts; };
  const Texts table[] = {
    {kAttack, {"0.1ms", "1ms", "10ms", "30ms"}},
    {kRelease, {"100ms", "400ms", "800ms", "1500ms", "a1", "a2"}},
    {kRatio, {"1.5:1", "2:1", "3:1", "4:1", "6:1"}},
  };
  for (const Texts& t : table)
  {
    const IParam* p = plugin->GetParam(t.index);
    for (size_t i = 0; i < t.texts.size(); ++i)
    {
      // Starts at a value that no step has, so a call that leaves it unset fails even for step 0.
      double value = -1.0;
      const char* text = p->GetDisplayTextAtIdx(static_cast<int>(i), &value);
      ASSERT_NE(text, nullptr);
      // Compares the characters, since the left side is a std::string.
      EXPECT_EQ(t.texts[i], text) << p->GetName() << " text " << i;
      EXPECT_EQ(value, static_cast<double>(i)) << p->GetName() << " text " << i << " belongs to step " << i;
    }
  }
}

TEST(MorvaneParameters, DisplayOfValues)
{
  auto plugin = MakeMorvane();
  struct Case { int index; double value; const char* display; };
  // Gain has a step of 0.1 and shows one decimal, even for 0. Filter at 57.4 shows 57, but only
  // the text is rounded: the intake test below reads 150.5 back from the same parameter. Bypass
  // has no texts and shows its number.
  const Case cases[] = {
    {kAttack, 3, "30ms"},   {kRelease, 4, "a1"},   {kRelease, 5, "a2"}, {kRatio, 0, "1.5:1"},
    {kGain, 12.3, "12.3"},  {kGain, 0, "0.0"},     {kBypass, 1, "1"},   {kBypass, 0, "0"},
    {kFilter, 57.4, "57"},  {kThreshold, -20, "-20"},
  };
  for (const Case& c : cases)
  {
    IParam* p = plugin->GetParam(c.index);
    // OnParamChange is not needed, because the display text is asked from the parameter itself.
    p->Set(c.value);
    std::string text;
    p->GetDisplay(text);
    EXPECT_EQ(text, c.display) << p->GetName() << " at " << c.value;
  }
}

TEST(MorvaneParameters, HalfNormalisedAttackHoldsStepTwo)
{
  auto plugin = MakeMorvane();
  // Attack starts at step 2, the very result expected below, so it has to be moved away first.
  plugin->GetParam(kAttack)->Set(0.0);
  plugin->OnParamChange(kAttack);
  ASSERT_EQ(plugin->AttackIndex(), 0);
  // The value is normalised: 0.5 of the range 0 to 3 is 1.5, which rounds up to step 2. The
  // plug-in's copy must follow without a separate OnParamChange call in the test.
  plugin->SendParameterValueFromUI(kAttack, 0.5);
  EXPECT_EQ(plugin->GetParam(kAttack)->Value(), 2.0) << "1.5 steps snaps away from zero";
  std::string text;
  plugin->GetParam(kAttack)->GetDisplay(text);
  EXPECT_EQ(text, "10ms");
  EXPECT_EQ(plugin->AttackIndex(), 2);
}

// The copies must match the defaults before a change has been reported. The meter state starts at
// 1 while the meter value is still 0, and the sample rate is 44100 before a host sets one.
TEST(MorvaneParameters, CopiesStartAtDefaults)
{
  auto plugin = MakeMorvane();
  EXPECT_EQ(plugin->AttackIndex(), 2);
  EXPECT_EQ(plugin->ReleaseIndex(), 0);
  EXPECT_EQ(plugin->ThresholdDb(), 0.0);
  EXPECT_EQ(plugin->RatioIndex(), 2);
  EXPECT_EQ(plugin->MixPercent(), 100.0);
  EXPECT_EQ(plugin->FilterHz(), 10.0);
  EXPECT_EQ(plugin->GainDb(), 0.0);
  EXPECT_EQ(plugin->Engaged(), 1);
  EXPECT_EQ(plugin->MeterState(), 1.0);
  EXPECT_EQ(plugin->MeterValue(), 0.0);
  EXPECT_EQ(plugin->ChannelL().mSampleRate, 44100.0);
  EXPECT_EQ(plugin->ChannelR().mSampleRate, 44100.0);
  EXPECT_EQ(plugin->GetSampleRate(), 44100.0);
}

TEST(MorvaneParameters, IntakeCopiesEachParameterAndIgnoresOthers)
{
  auto plugin = MakeMorvane();
  struct Case { int index; double value; };
  // Each value differs from the parameter's default, so a copy that was not taken over can't pass.
  // The halves also show that Threshold, Mix and Filter are not snapped to their step of 1.
  const Case changes[] = {{kAttack, 3}, {kRelease, 5}, {kThreshold, -33.5}, {kGain, 7.25},
                          {kMix, 42.5}, {kFilter, 150.5}, {kRatio, 4}, {kBypass, 0}};
  for (const Case& c : changes)
  {
    plugin->GetParam(c.index)->Set(c.value);
    plugin->OnParamChange(c.index, iplug::kHost);
  }
  EXPECT_EQ(plugin->AttackIndex(), 3);
  EXPECT_EQ(plugin->ReleaseIndex(), 5);
  EXPECT_EQ(plugin->ThresholdDb(), -33.5);
  EXPECT_EQ(plugin->GainDb(), 7.25);
  EXPECT_EQ(plugin->MixPercent(), 42.5);
  EXPECT_EQ(plugin->FilterHz(), 150.5);
  EXPECT_EQ(plugin->RatioIndex(), 4);
  EXPECT_EQ(plugin->Engaged(), 0);

  // kMeter, an index past the table and a negative one change nothing.
  plugin->GetParam(kMeter)->Set(0.75);
  // 7 is kMeter, and 9 is the first index past the nine parameters. Each is reported both with the
  // default source and as coming from the UI.
  for (int index : {7, 9, -1})
  {
    plugin->OnParamChange(index);
    plugin->OnParamChange(index, iplug::kUI);
    EXPECT_EQ(plugin->AttackIndex(), 3) << "index " << index;
    EXPECT_EQ(plugin->ReleaseIndex(), 5) << "index " << index;
    EXPECT_EQ(plugin->ThresholdDb(), -33.5) << "index " << index;
    EXPECT_EQ(plugin->GainDb(), 7.25) << "index " << index;
    EXPECT_EQ(plugin->MixPercent(), 42.5) << "index " << index;
    EXPECT_EQ(plugin->FilterHz(), 150.5) << "index " << index;
    EXPECT_EQ(plugin->RatioIndex(), 4) << "index " << index;
    EXPECT_EQ(plugin->Engaged(), 0) << "index " << index;
    EXPECT_EQ(plugin->MeterState(), 1.0) << "index " << index;
    EXPECT_EQ(plugin->MeterValue(), 0.0) << "index " << index;
  }
}

// A change in one object must not reach the other one's copy or its IParam, and the two parameter
// objects must be distinct.
TEST(MorvaneCreation, ObjectsAreIndependent)
{
  auto a = MakeMorvane();
  auto b = MakeMorvane();
  a->GetParam(kRatio)->Set(4.0);
  a->OnParamChange(kRatio);
  EXPECT_EQ(b->RatioIndex(), 2);
  EXPECT_EQ(b->GetParam(kRatio)->Value(), 2.0);
  EXPECT_NE(a->GetParam(kRatio), b->GetParam(kRatio));
}
