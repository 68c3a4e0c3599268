// The product's component records and the framework's component
// description, run in process against the test host's recording collection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AAXSetupFill.h"
#include "AAX_ResultError.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VHostServices.h"
#include "HostEffectDescriptor.h"
#include "HostLog.h"
#include "HostServices.h"
#include "IPlugAAXParameters.h"
#include "IPlugStructs.h"

namespace {

// One row of the table. In the rows with a layout, the low 16 bits of the expected word repeat the
// channel count and the high 16 bits hold the layout's index: 0x60006 is index 6 with 6 channels,
// and 0x130010 is index 19 with 16.
struct StemCase
{
  int channels;
  uint32_t stemFormat;
};

TEST(StemFormatForChannels, MapsEveryChannelCountOfTheTable)
{
  // The rows from 0 on, apart from 16, have no layout: zero, negative, the gap from 11 to 15, and
  // counts above 16 must give the no-layout word, not a neighbouring layout.
  const StemCase cases[] = {
    {1, 0x1u},     {2, 0x10002u},  {3, 0x20003u},  {4, 0xE0004u},     {5, 0x50005u},
    {6, 0x60006u}, {7, 0xB0007u},  {8, 0xC0008u},  {9, 0x120009u},    {10, 0xD000Au},
    {16, 0x130010u}, {0, 0xFF9C0000u}, {11, 0xFF9C0000u}, {12, 0xFF9C0000u},
    {13, 0xFF9C0000u}, {14, 0xFF9C0000u}, {15, 0xFF9C0000u}, {17, 0xFF9C0000u},
    {-1, 0xFF9C0000u}, {1000, 0xFF9C0000u}};
  for (const StemCase& c : cases)
  {
    iplug::IOConfig config;
    config.inputBusChannels = {c.channels};
    // A fixed stereo bus stands before the tested one, so a lookup that ignored the bus index on
    // the output side would return the 2-channel format and fail in the other rows.
    config.outputBusChannels = {2, c.channels};
    EXPECT_EQ(StemFormatForChannels(config, 0, 0), c.stemFormat)
      << "input bus 0 with " << c.channels << " channels";
    EXPECT_EQ(StemFormatForChannels(config, 1, 1), c.stemFormat)
      << "output bus 1 with " << c.channels << " channels";
  }
  EXPECT_EQ(AAX_eStemFormat_None, 0xFF9C0000u) << "no-layout stem format is index -100, 0 channels";
}

TEST(StemFormatForChannels, BusThatDoesNotExistGivesNone)
{
  iplug::IOConfig config;
  config.inputBusChannels = {2};
  config.outputBusChannels = {2};
  // There is one bus in each direction, so input index 1 is just past the end and output index -1
  // lies before the start. Both must be caught before the channel list is read.
  EXPECT_EQ(StemFormatForChannels(config, 0, 1), AAX_eStemFormat_None);
  EXPECT_EQ(StemFormatForChannels(config, 1, -1), AAX_eStemFormat_None);
}

// Checks a record as constructed, then one filled for the product. The two are kept apart so that
// a changed default and a changed fill fail on different lines.
TEST(AAXSetupInfo, DefaultsAndProductValues)
{
  const iplug::AAXSetupInfo defaults;
  EXPECT_FALSE(defaults.mGlobalMIDINodeEnabled);
  EXPECT_STREQ(defaults.mGlobalMIDINodeName, "GlobalMIDI");
  EXPECT_EQ(defaults.mGlobalMIDIEventMask, 0xFFFFu);
  EXPECT_STREQ(defaults.mInputMIDINodeName, "InputMIDI");
  EXPECT_STREQ(defaults.mOutputMIDINodeName, "OutputMIDI");
  EXPECT_STREQ(defaults.mTransportNodeName, "Transport");
  EXPECT_FALSE(defaults.mTransportNodeEnabled);
  EXPECT_EQ(defaults.mNumMeters, 0);
  EXPECT_EQ(defaults.mMeterIDs, nullptr);
  // The names start as null, not as empty strings, so code that reads a slot must have set its
  // name first. The loop runs to the array limit because mNumAuxOutputStems does not protect a
  // reader that ignores it.
  for (int i = 0; i < iplug::kMaxAuxOutputStems; ++i)
  {
    EXPECT_EQ(defaults.mAuxOutputStemNames[i], nullptr);
    EXPECT_EQ(defaults.mAuxOutputStemFormats[i], AAX_eStemFormat_Mono);
  }
  EXPECT_EQ(defaults.mHybridInputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(defaults.mHybridOutputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(defaults.mInputStemFormat, AAX_eStemFormat_Mono);
  EXPECT_TRUE(defaults.mCanBypass);
  EXPECT_TRUE(defaults.mProperty304Value);
  EXPECT_EQ(defaults.mManufacturerID, AAX_MakeTypeID('n', 'o', 'n', 'e'));
  EXPECT_EQ(defaults.mAudioSuitePlugInID, AAX_MakeTypeID('n', 'o', 'n', 'e'));

  std::vector<iplug::IOConfig> configs;
  // The count must be asserted, not just expected, because configs[1], the 2-2 entry, is indexed
  // right after.
  ASSERT_EQ(iplug::ParseChannelIOStr("1-1 2-2", configs), 2);
  iplug::AAXSetupInfo stereo;
  // The last two IDs are arguments and must come back as the native and the AudioSuite ID in that
  // order. Manufacturer and product ID are not passed in, so the fill supplies them itself.
  FillAAXSetupInfo(configs[1], AAX_MakeTypeID('I', 'E', 'F', '2'), AAX_MakeTypeID('I', 'E', 'A', '2'), stereo);
  EXPECT_EQ(stereo.mInputStemFormat, AAX_eStemFormat_Stereo);
  EXPECT_EQ(stereo.mOutputStemFormat, AAX_eStemFormat_Stereo);
  EXPECT_EQ(stereo.mNumAuxOutputStems, 0);
  EXPECT_EQ(stereo.mManufacturerID, AAX_MakeTypeID('V', 'e', 'l', 'k'));
  EXPECT_EQ(stereo.mProductID, AAX_MakeTypeID('M', 'R', 'V', '1'));
  EXPECT_EQ(stereo.mNativePlugInID, AAX_MakeTypeID('I', 'E', 'F', '2'));
  EXPECT_EQ(stereo.mAudioSuitePlugInID, AAX_MakeTypeID('I', 'E', 'A', '2'));
  // Both MIDI nodes stay disabled for this configuration, yet their names and channel masks are
  // filled in, so a set name does not mean that the node exists.
  EXPECT_FALSE(stereo.mInputMIDINodeEnabled);
  EXPECT_STREQ(stereo.mInputMIDINodeName, "Morvane Midi");
  EXPECT_EQ(stereo.mInputMIDIChannelMask, 1u);
  EXPECT_FALSE(stereo.mOutputMIDINodeEnabled);
  EXPECT_STREQ(stereo.mOutputMIDINodeName, "Morvane Midi");
  EXPECT_EQ(stereo.mOutputMIDIChannelMask, 1u);
  EXPECT_TRUE(stereo.mTransportNodeEnabled);
  EXPECT_EQ(stereo.mLatency, 0);
}

// The framework's component description with records other than the
// product's: optional properties, hybrid formats and the count limits.
class ComponentDescription : public ::testing::Test
{
protected:
  void SetUp() override { AAX_VHostServices::Create(&mServices); }
  void TearDown() override { AAX_VHostServices::Destroy(); }

  // The wrapper lives for this call alone, while what it files stays in mHostDescriptor for the
  // test to inspect. A failing step leaves as an exception, not as a returned result.
  AAX_Result Describe(const iplug::AAXSetupInfo& info)
  {
    AAX_VEffectDescriptor descriptor(&mHostDescriptor);
    return iplug::AAX_CIPlugParameters::StaticDescribe(&descriptor, info);
  }
  // Returns the ID and value pairs in the order they were filed. at(0) throws when no component
  // was filed, so call this after a successful Describe.
  std::vector<std::pair<int32_t, int32_t>> Properties() const
  {
    return mHostDescriptor.Components().at(0)->ProcessProperties()->Properties();
  }

  // The log must stay declared first: the services and the host descriptor are constructed from
  // it, and members are destroyed in reverse order, so it also outlives them.
  HostLog mLog;
  HostServices mServices{mLog};
  HostEffectDescriptor mHostDescriptor{mLog};
};

TEST_F(ComponentDescription, FilesOptionalPropertiesInOrder)
{
  iplug::AAXSetupInfo info;
  // The hybrid formats, the bypass flag and the property 304 flag are moved away from their
  // defaults, so their entries below cannot come from an untouched record.
  info.mProperty151Value = true;
  info.mHybridInputStemFormat = AAX_eStemFormat_Stereo;
  info.mHybridOutputStemFormat = AAX_eStemFormat_5_1;
  info.mSideChainInput = true;
  info.mProperty304Value = false;
  info.mCanBypass = false;
  ASSERT_EQ(Describe(info), AAX_SUCCESS);
  // Comparing whole vectors checks order, values and the absence of extra entries at once. The
  // hybrid pair shows the mapping: the stereo input format is filed as {91, 0x10002}, the 5.1
  // output format as {90, 0x60006}.
  const std::vector<std::pair<int32_t, int32_t>> expected = {
    {151, 1}, {91, 0x10002}, {90, 0x60006}, {116, 1}, {56, 0}, {51, 1}, {52, 1}, {60, 0},
    {300, 1}, {11, static_cast<int32_t>(AAX_TYPEID_NONE)}, {12, static_cast<int32_t>(AAX_TYPEID_NONE)},
    {13, static_cast<int32_t>(AAX_TYPEID_NONE)}, {304, 0}};
  EXPECT_EQ(Properties(), expected) << "optional properties in filing order; 14 left out for 'none'";
  EXPECT_EQ(mHostDescriptor.Components().at(0)->SideChainIns(), 1);
  EXPECT_EQ(mLog.EventsStartingWith("Assert").size(), 0u);
}

TEST_F(ComponentDescription, ReportsOneSidedHybridFormatAndFilesNeither)
{
  iplug::AAXSetupInfo info;
  // The output format keeps its default of none, so one side of the compared condition is true and
  // the other false. The mismatch is reported, but the description still succeeds.
  info.mHybridInputStemFormat = AAX_eStemFormat_Stereo;
  ASSERT_EQ(Describe(info), AAX_SUCCESS);
  EXPECT_EQ(mLog.EventsStartingWith("Assert"),
            std::vector<std::string>{"Assert (AAX_eStemFormat_None != setupInfo.mHybridInputStemFormat) == "
                                     "(AAX_eStemFormat_None != setupInfo.mHybridOutputStemFormat)"});
  int32_t value = 0;
  EXPECT_FALSE(mHostDescriptor.Components().at(0)->ProcessProperties()->Find(91, value));
  EXPECT_FALSE(mHostDescriptor.Components().at(0)->ProcessProperties()->Find(90, value));
}

TEST_F(ComponentDescription, CountsAboveTheLimitsAreReportedAndCut)
{
  iplug::AAXSetupInfo info;
  info.mInputMIDINodeEnabled = true;
  // Both counts exceed their limits, 20 against 15 and 40 against 32. The reports must come in
  // this order, and the description must go on with the cut values instead of failing.
  info.mNumAdditionalInputMIDINodes = 20;
  info.mNumAuxOutputStems = 40;
  ASSERT_EQ(Describe(info), AAX_SUCCESS);
  EXPECT_EQ(mLog.EventsStartingWith("Assert"),
            (std::vector<std::string>{"Assert setupInfo.mNumAdditionalInputMIDINodes <= kMaxAdditionalMIDINodes",
                                      "Assert setupInfo.mNumAuxOutputStems <= kMaxAuxOutputStems"}));
  const HostComponentDescriptor& component = *mHostDescriptor.Components().at(0);
  EXPECT_EQ(component.MIDINodes().size(), 1u + 15u) << "input node plus at most 15 additional nodes";
  EXPECT_EQ(component.AuxOutputStems(), 32);
}

TEST_F(ComponentDescription, FailingStepThrowsItsResultAndStops)
{
  // The step is armed before Describe runs. The code has nothing to do with audio outputs, so
  // finding it in the exception shows that the step's own result was carried through and not
  // replaced by a general one.
  mLog.FailAt("AddAudioOut", 1, AAX_ERROR_INVALID_METER_INDEX);
  iplug::AAXSetupInfo info;
  try
  {
    Describe(info);
    // Reached when Describe returns normally; without it, a missing exception would skip the
    // checks in the handler unnoticed.
    FAIL() << "a failing step must throw";
  }
  catch (const AAX::Exception::ResultError& error)
  {
    EXPECT_EQ(error.Result(), AAX_ERROR_INVALID_METER_INDEX);
    EXPECT_NE(error.What().find("-20003"), std::string::npos) << error.What();
  }
  EXPECT_EQ(mLog.Events().back(), "AddAudioOut [failed]") << "nothing after the failing step";
  // The component joins the collection after its steps have succeeded, so a failure midway leaves
  // no half-described entry behind.
  EXPECT_TRUE(mHostDescriptor.Components().empty());
}

} // namespace
