/*
 * Turns an AAXSetupInfo into one registered component and later carries the host's audio blocks
 * back to the objects behind it. StaticDescribe runs the helpers in a fixed order and adds the
 * component to the effect last. The two sides meet in the private data: ResetFieldData stores an
 * object's own pointer there, and StaticRenderAudio casts it back and calls RenderAudio. The
 * description side throws on failure, while the callback skips an instance without context or
 * private data and reports nothing.
 */
#include "IPlugAAXParameters.h"

#include <algorithm>
#include <cstring>

#include "AAX_Assert.h"
#include "AAX_CheckedResult.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VPropertyMap.h"

namespace iplug {

namespace {

// Each step below assigns every SDK result to an AAX_CheckedResult, which
// throws on the first non-zero one: a step either completes or leaves the
// description.

// The MIDI nodes the record enables: global, local input (plus the
// additional inputs, at most kMaxAdditionalMIDINodes), local output, transport.
void AddMIDINodes(AAX_VComponentDescriptor& component, const AAXSetupInfo& setupInfo)
{
  AAX_CheckedResult err;
  if (setupInfo.mGlobalMIDINodeEnabled)
    err = component.AddMIDINode(AAX_eMIDINodeType_Global, setupInfo.mGlobalMIDINodeName,
                                setupInfo.mGlobalMIDIEventMask);
  if (setupInfo.mInputMIDINodeEnabled)
    err = component.AddMIDINode(AAX_eMIDINodeType_LocalInput, setupInfo.mInputMIDINodeName,
                                setupInfo.mInputMIDIChannelMask);
  // The assertion only reports a count above the limit; the clamp is what bounds the loop, so 20
  // gives 15 nodes and -3 gives none.
  AAX_ASSERT(setupInfo.mNumAdditionalInputMIDINodes <= kMaxAdditionalMIDINodes);
  const int32_t additionalInputs =
    std::clamp(setupInfo.mNumAdditionalInputMIDINodes, int32_t{0}, kMaxAdditionalMIDINodes);
  // These nodes do not depend on mInputMIDINodeEnabled: a count of 2 adds two local inputs with
  // the flag off and makes three with it on, all sharing one name and mask.
  for (int32_t i = 0; i < additionalInputs; ++i)
    err = component.AddMIDINode(AAX_eMIDINodeType_LocalInput, setupInfo.mInputMIDINodeName,
                                setupInfo.mInputMIDIChannelMask);
  if (setupInfo.mOutputMIDINodeEnabled)
    err = component.AddMIDINode(AAX_eMIDINodeType_LocalOutput, setupInfo.mOutputMIDINodeName,
                                setupInfo.mOutputMIDIChannelMask);
  // The same flag files AAX_eProperty_UsesTransport in AddProperties, so node and property stay
  // together.
  if (setupInfo.mTransportNodeEnabled)
    err = component.AddMIDINode(AAX_eMIDINodeType_Transport, setupInfo.mTransportNodeName,
                                0xFFFF);
}

// Audio in and out, meters, side-chain, aux outputs (at most
// kMaxAuxOutputStems) and the instance pointer as private data.
void AddAudioAndPrivateData(AAX_VComponentDescriptor& component, const AAXSetupInfo& setupInfo)
{
  AAX_CheckedResult err;
  err = component.AddAudioIn();
  err = component.AddAudioOut();
  if (setupInfo.mNumMeters > 0 && setupInfo.mMeterIDs)
    err = component.AddMeters(setupInfo.mMeterIDs, setupInfo.mNumMeters);
  if (setupInfo.mSideChainInput)
    err = component.AddSideChainIn();
  AAX_ASSERT(setupInfo.mNumAuxOutputStems <= kMaxAuxOutputStems);
  // The clamp also keeps i inside the two stem arrays, which hold kMaxAuxOutputStems entries: a
  // count of 40 stops after index 31.
  const int32_t auxOutputs =
    std::clamp(setupInfo.mNumAuxOutputStems, int32_t{0}, kMaxAuxOutputStems);
  for (int32_t i = 0; i < auxOutputs; ++i)
    err = component.AddAuxOutputStem(setupInfo.mAuxOutputStemNames[i],
                                     setupInfo.mAuxOutputStemFormats[i]);
  err = component.AddPrivateData();
}

// The signal: the hybrid stem formats (both or neither), side-chain,
// latency, and the main stem formats.
void AddSignalProperties(AAX_VPropertyMap& properties, const AAXSetupInfo& setupInfo)
{
  AAX_CheckedResult err;
  // Compares two yes/no answers, so it fails when just one side is set. With Mono in and None out
  // it reports, and the condition below then files neither property.
  AAX_ASSERT((AAX_eStemFormat_None != setupInfo.mHybridInputStemFormat) ==
             (AAX_eStemFormat_None != setupInfo.mHybridOutputStemFormat));
  if (AAX_eStemFormat_None != setupInfo.mHybridInputStemFormat &&
      AAX_eStemFormat_None != setupInfo.mHybridOutputStemFormat)
  {
    err = properties.AddProperty(AAX_eProperty_HybridInputStemFormat,
                                 static_cast<AAX_CPropertyValue>(setupInfo.mHybridInputStemFormat));
    err = properties.AddProperty(AAX_eProperty_HybridOutputStemFormat,
                                 static_cast<AAX_CPropertyValue>(setupInfo.mHybridOutputStemFormat));
  }
  if (setupInfo.mSideChainInput)
    err = properties.AddProperty(AAX_eProperty_SupportsSideChainInput, 1);
  err = properties.AddProperty(AAX_eProperty_LatencyContribution, setupInfo.mLatency);
  err = properties.AddProperty(AAX_eProperty_InputStemFormat,
                               static_cast<AAX_CPropertyValue>(setupInfo.mInputStemFormat));
  err = properties.AddProperty(AAX_eProperty_OutputStemFormat,
                               static_cast<AAX_CPropertyValue>(setupInfo.mOutputStemFormat));
}

// The maker, product and plug-in codes (the AudioSuite code only when set).
void AddIdentityProperties(AAX_VPropertyMap& properties, const AAXSetupInfo& setupInfo)
{
  AAX_CheckedResult err;
  err = properties.AddProperty(AAX_eProperty_ManufacturerID,
                               static_cast<AAX_CPropertyValue>(setupInfo.mManufacturerID));
  err = properties.AddProperty(AAX_eProperty_ProductID,
                               static_cast<AAX_CPropertyValue>(setupInfo.mProductID));
  err = properties.AddProperty(AAX_eProperty_PlugInID_Native,
                               static_cast<AAX_CPropertyValue>(setupInfo.mNativePlugInID));
  // The three codes above are filed even when they are AAX_TYPEID_NONE; this one is then left out.
  if (setupInfo.mAudioSuitePlugInID != AAX_TYPEID_NONE)
    err = properties.AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                                 static_cast<AAX_CPropertyValue>(setupInfo.mAudioSuitePlugInID));
}

// The component's properties, in filing order.
void AddProperties(AAX_VPropertyMap& properties, const AAXSetupInfo& setupInfo)
{
  AAX_CheckedResult err;
  // Filed only when true; false leaves the property absent rather than 0. mProperty304Value below
  // is the reverse: filed as 0 when false, absent when true.
  if (setupInfo.mProperty151Value)
    err = properties.AddProperty(AAX_eProperty_Option151, 1);
  AddSignalProperties(properties, setupInfo);
  err = properties.AddProperty(AAX_eProperty_CanBypass, setupInfo.mCanBypass ? 1 : 0);
  err = properties.AddProperty(AAX_eProperty_StandardComponent, 1);
  if (setupInfo.mTransportNodeEnabled)
    err = properties.AddProperty(AAX_eProperty_UsesTransport, 1);
  AddIdentityProperties(properties, setupInfo);
  if (!setupInfo.mProperty304Value)
    err = properties.AddProperty(AAX_eProperty_Option304, 0);
}

} // namespace

AAX_CIPlugParameters::AAX_CIPlugParameters() = default;
AAX_CIPlugParameters::~AAX_CIPlugParameters() = default;

AAX_Result AAX_CIPlugParameters::StaticDescribe(AAX_VEffectDescriptor* effectDescriptor,
                                                const AAXSetupInfo& setupInfo)
{
  AAX_CheckedResult err;
  // No return is needed: assigning the error throws, so the dereference below is never reached
  // with a null pointer.
  if (!effectDescriptor)
    err = AAX_ERROR_NULL_OBJECT;
  AAX_VComponentDescriptor* component = effectDescriptor->NewComponentDescriptor();
  if (!component)
    err = AAX_ERROR_NULL_OBJECT;

  AddMIDINodes(*component, setupInfo);
  AddAudioAndPrivateData(*component, setupInfo);

  AAX_VPropertyMap* properties = component->NewPropertyMap();
  if (!properties)
    err = AAX_ERROR_NULL_OBJECT;
  AddProperties(*properties, setupInfo);

  err = component->AddProcessProc(&AAX_CIPlugParameters::StaticRenderAudio, properties);
  // Comes last, so a throw in any step above means the component is never added to the effect.
  err = effectDescriptor->AddComponent(component);
  return AAX_SUCCESS;
}

void AAX_CALLBACK AAX_CIPlugParameters::StaticRenderAudio(
  AAX_SRenderContext* const inInstancesBegin[], const void* inInstancesEnd)
{
  if (!inInstancesBegin)
    return;
  // inInstancesEnd is one past the last entry: three instances give three passes, and equal
  // pointers give none.
  for (AAX_SRenderContext* const* walk = inInstancesBegin; walk < inInstancesEnd; ++walk)
  {
    const AAX_SRenderContext* context = *walk;
    if (!context || !context->mPrivateData)
      continue;
    // The cast from void* relies on ResetFieldData having stored exactly this pointer type; a
    // derived object's address could differ if its class has several bases.
    static_cast<AAX_CIPlugParameters*>(context->mPrivateData)->RenderAudio(*context);
  }
}

AAX_Result AAX_CIPlugParameters::ResetFieldData(AAX_CFieldIndex /*fieldIndex*/, void* data,
                                                uint32_t size) const
{
  if (!data)
    return AAX_ERROR_NULL_OBJECT;
  // With 8-byte pointers a size of 4 is refused, while 16 passes and only the first 8 bytes are
  // written.
  if (size < sizeof(AAX_CIPlugParameters*))
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  // The const is dropped because the callback calls the non-const RenderAudio through this
  // pointer.
  auto* self = const_cast<AAX_CIPlugParameters*>(this);
  std::memcpy(data, &self, sizeof self);
  return AAX_SUCCESS;
}

} // namespace iplug
