/*
 * Maps a plug-in channel configuration to AAX stem formats and fills the framework's setup record
 * from it. FillAAXSetupInfo asks StemFormatForChannels for the first bus of each direction, which
 * in turn looks up that bus's channel count in StemFormatForChannelCount. The functions keep no
 * state; the record's other fields come from the arguments, the product's constants or fixed
 * values.
 */
#include "AAXSetupFill.h"

#include <cstddef>

#include "MorvaneIdentity.h"

uint32_t StemFormatForChannelCount(int channels) noexcept
{
  switch (channels)
  {
  case 1: return AAX_eStemFormat_Mono;
  case 2: return AAX_eStemFormat_Stereo;
  case 3: return AAX_eStemFormat_LCR;
  case 4: return AAX_eStemFormat_Ambi_1_ACN;   // first-order Ambisonics, not quad
  case 5: return AAX_eStemFormat_5_0;
  case 6: return AAX_eStemFormat_5_1;
  case 7: return AAX_eStemFormat_7_0_DTS;
  case 8: return AAX_eStemFormat_7_1_DTS;
  case 9: return AAX_eStemFormat_Ambi_2_ACN;   // second-order Ambisonics
  case 10: return AAX_eStemFormat_7_1_2;
  case 16: return AAX_eStemFormat_Ambi_3_ACN;
  default: return AAX_eStemFormat_None;
  }
}

uint32_t StemFormatForChannels(const iplug::IOConfig& config, int direction, int busIndex) noexcept
{
  const std::vector<int>& buses = direction == 0 ? config.inputBusChannels : config.outputBusChannels;
  // Checked before the vector is indexed, so a configuration with no bus in this direction gives
  // None instead of reading out of range.
  if (busIndex < 0 || static_cast<size_t>(busIndex) >= buses.size())
    return AAX_eStemFormat_None;
  return StemFormatForChannelCount(buses[static_cast<size_t>(busIndex)]);
}

void FillAAXSetupInfo(const iplug::IOConfig& config, AAX_CTypeID nativeID,
                      AAX_CTypeID audioSuiteID, iplug::AAXSetupInfo& setupInfo) noexcept
{
  setupInfo.mInputStemFormat = StemFormatForChannels(config, 0, 0);
  setupInfo.mOutputStemFormat = StemFormatForChannels(config, 1, 0);

  const auto outputBuses = static_cast<int32_t>(config.outputBusChannels.size());
  // Bus 0 is the main output, so three output buses give 2 auxiliary stems; the test keeps an
  // empty list from giving -1.
  setupInfo.mNumAuxOutputStems = outputBuses > 0 ? outputBuses - 1 : 0;

  setupInfo.mManufacturerID = morvane::FourCC(morvane::kMfrCode);
  setupInfo.mProductID = morvane::FourCC(morvane::kPluginCode);
  setupInfo.mNativePlugInID = nativeID;
  setupInfo.mAudioSuitePlugInID = audioSuiteID;

  setupInfo.mCanBypass = true;

  setupInfo.mInputMIDINodeEnabled = false;
  setupInfo.mInputMIDINodeName = "Morvane Midi";
  setupInfo.mInputMIDIChannelMask = 1;
  setupInfo.mOutputMIDINodeEnabled = false;
  setupInfo.mOutputMIDINodeName = "Morvane Midi";
  setupInfo.mOutputMIDIChannelMask = 1;

  setupInfo.mTransportNodeEnabled = true;

  setupInfo.mLatency = morvane::kLatencySamples;
}
