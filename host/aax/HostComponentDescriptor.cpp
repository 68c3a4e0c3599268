/*
 * Records what a module declares about one processing component. Every interface call goes through
 * Step, which counts it in the shared log, picks up any injected failure and records the event.
 * The descriptor's own state changes only when that result is AAX_SUCCESS, so the log shows
 * attempts while the counters and lists show what was accepted. NewPropertyMap has to run before
 * AddProcessProc if the callback is to have properties.
 */
#include "HostComponentDescriptor.h"

AAX_Result HostComponentDescriptor::Step(const std::string& step, const std::string& event)
{
  // Counting comes first because its result decides the event text: a failed call is logged as
  // "AddAudioIn [failed]".
  const AAX_Result result = mLog.Count(step);
  mLog.Record(result == AAX_SUCCESS ? event : event + " [failed]");
  return result;
}

AAX_Result HostComponentDescriptor::AddAudioIn()
{
  const AAX_Result result = Step("AddAudioIn", "AddAudioIn");
  // The comparison adds 1 on success and 0 on an injected failure.
  mAudioIns += result == AAX_SUCCESS;
  return result;
}

AAX_Result HostComponentDescriptor::AddAudioOut()
{
  const AAX_Result result = Step("AddAudioOut", "AddAudioOut");
  mAudioOuts += result == AAX_SUCCESS;
  return result;
}

AAX_Result HostComponentDescriptor::AddAuxOutputStem(const char* name, uint32_t stemFormat)
{
  const AAX_Result result = Step("AddAuxOutputStem", std::string("AddAuxOutputStem ") +
                                                       (name ? name : "") + " " +
                                                       std::to_string(stemFormat));
  mAuxOutputStems += result == AAX_SUCCESS;
  return result;
}

AAX_Result HostComponentDescriptor::AddSideChainIn()
{
  const AAX_Result result = Step("AddSideChainIn", "AddSideChainIn");
  mSideChainIns += result == AAX_SUCCESS;
  return result;
}

AAX_Result HostComponentDescriptor::AddMeters(const AAX_CTypeID* /*meterIDs*/, int32_t numMeters)
{
  const AAX_Result result = Step("AddMeters", "AddMeters " + std::to_string(numMeters));
  if (result == AAX_SUCCESS)
    mMeters += numMeters;
  return result;
}

AAX_Result HostComponentDescriptor::AddMIDINode(AAX_EMIDINodeType nodeType, const char* name,
                                                uint32_t mask)
{
  // The name is copied, null becoming an empty string, so the stored node does not depend on the
  // caller's buffer.
  const std::string text = name ? name : "";
  const AAX_Result result =
    Step("AddMIDINode", "AddMIDINode " + std::to_string(static_cast<int32_t>(nodeType)) + " " +
                          text + " " + std::to_string(mask));
  if (result == AAX_SUCCESS)
    mMIDINodes.push_back(MIDINode{static_cast<int32_t>(nodeType), text, mask});
  return result;
}

AAX_Result HostComponentDescriptor::AddPrivateData()
{
  const AAX_Result result = Step("AddPrivateData", "AddPrivateData");
  mPrivateData += result == AAX_SUCCESS;
  return result;
}

AAX_IHostPropertyMap* HostComponentDescriptor::NewPropertyMap()
{
  if (Step("NewPropertyMap", "NewPropertyMap") != AAX_SUCCESS)
    return nullptr;
  mPropertyMaps.push_back(std::make_unique<HostPropertyMap>(mLog));
  return mPropertyMaps.back().get();
}

AAX_Result HostComponentDescriptor::AddProcessProc(AAX_CProcessProc proc,
                                                   AAX_IHostPropertyMap* properties)
{
  const AAX_Result result = Step("AddProcessProc", "AddProcessProc");
  if (result != AAX_SUCCESS)
    return result;
  mProcessProc = proc;
  // The pointer is compared with the maps owned here, which also yields the concrete type without
  // a cast. With no match, mProcessProperties keeps its value.
  for (const auto& map : mPropertyMaps)
    if (map.get() == properties)
      mProcessProperties = map.get();
  return AAX_SUCCESS;
}
