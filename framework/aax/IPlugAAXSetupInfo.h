#pragma once
// AAXSetupInfo: what the framework's AAX component description
// (AAX_CIPlugParameters::StaticDescribe) turns into one processing component
// of an effect. Texts point at NUL-terminated strings that stay valid until
// the description returns. Every field starts at its default.

#include <cstdint>

#include "AAX.h"

namespace iplug {

// Upper bounds of the record's counts; larger counts are reported and cut.
constexpr int32_t kMaxAdditionalMIDINodes = 15;
constexpr int32_t kMaxAuxOutputStems = 32;

struct AAXSetupInfo
{
  AAXSetupInfo() noexcept
  {
    for (int32_t i = 0; i < kMaxAuxOutputStems; ++i)
    {
      mAuxOutputStemNames[i] = nullptr;
      mAuxOutputStemFormats[i] = AAX_eStemFormat_Mono;
    }
  }

  // MIDI node type 2.
  bool mGlobalMIDINodeEnabled = false;
  const char* mGlobalMIDINodeName = "GlobalMIDI";
  uint32_t mGlobalMIDIEventMask = 0xFFFF;
  // MIDI node type 0; the name and mask serve the additional input nodes too.
  bool mInputMIDINodeEnabled = false;
  const char* mInputMIDINodeName = "InputMIDI";
  uint32_t mInputMIDIChannelMask = 0xFFFF;
  int32_t mNumAdditionalInputMIDINodes = 0;      // at most kMaxAdditionalMIDINodes
  // MIDI node type 1.
  bool mOutputMIDINodeEnabled = false;
  const char* mOutputMIDINodeName = "OutputMIDI";
  uint32_t mOutputMIDIChannelMask = 0xFFFF;
  // MIDI node type 3 (mask 0xFFFF) and property 306.
  bool mTransportNodeEnabled = false;
  const char* mTransportNodeName = "Transport";
  // Host meters.
  int32_t mNumMeters = 0;
  const AAX_CTypeID* mMeterIDs = nullptr;
  // Aux output stems.
  int32_t mNumAuxOutputStems = 0;                // at most kMaxAuxOutputStems
  const char* mAuxOutputStemNames[kMaxAuxOutputStems];
  uint32_t mAuxOutputStemFormats[kMaxAuxOutputStems];
  // Stem formats (properties 91, 90, 51, 52).
  uint32_t mHybridInputStemFormat = AAX_eStemFormat_None;
  uint32_t mHybridOutputStemFormat = AAX_eStemFormat_None;
  uint32_t mInputStemFormat = AAX_eStemFormat_Mono;
  uint32_t mOutputStemFormat = AAX_eStemFormat_Mono;
  bool mProperty151Value = false;                // files 151 = 1 when true
  bool mCanBypass = true;                        // property 60
  bool mSideChainInput = false;                  // side-chain input and 116 = 1
  AAX_CTypeID mManufacturerID = AAX_TYPEID_NONE;     // property 11
  AAX_CTypeID mProductID = AAX_TYPEID_NONE;          // property 12
  AAX_CTypeID mNativePlugInID = AAX_TYPEID_NONE;     // property 13
  AAX_CTypeID mAudioSuitePlugInID = AAX_TYPEID_NONE; // property 14 unless none
  bool mProperty304Value = true;                 // files 304 = 0 when false
  int32_t mLatency = 0;                          // property 56, samples
};

} // namespace iplug
