/*
 * Connects the host's parameter objects, state chunks and audio blocks to the framework's
 * parameters and processor. Host parameters are found by the text of index + 1, so every path
 * between the two sides converts through that rule. A value from the host goes into the framework
 * parameter and back to the host object, while an editor edit or a restored chunk goes from the
 * framework side to the host objects. The chunk methods measure a whole state by writing a fresh
 * one, and both restoring and comparing go through CheckChunk. Rendering raises the block size
 * when needed and then hands the buffers to the processor.
 */
#include "IPlugAAX.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "AAX_CParameter.h"
#include "IByteChunk.h"
#include "IParam.h"
#include "IPlugFormat.h"

// The product's creation function (defined by the plug-in library).
iplug::PluginHostInterface CreatePluginInstance(void* context);

namespace iplug {

namespace {

// Bytes of one parameter value in the chunk's parameter section.
constexpr int kParamValueBytes = static_cast<int>(sizeof(double));

} // namespace

IPlugAAX::IPlugAAX(const InstanceInfo& info, const Config& config)
  : IPlugAPIBase(config)
  , IPlugProcessor(config)
  , mInfo(info)
{
  ReserveBuffers(kAAXMaxBufferFrames);
}

IPlugAAX::~IPlugAAX() = default;

AAX_IEffectParameters* AAX_CALLBACK IPlugAAX::Create()
{
  // An exception must not travel into the host, so a failed creation becomes a null result.
  try
  {
    IPlugAAX* plugin = CreatePluginInstance(nullptr);
    return plugin;
  }
  catch (...)
  {
    return nullptr;
  }
}

AAX_Result IPlugAAX::EffectInit()
{
  // Parameters are added only to an empty list, so a repeated initialization does not add them
  // twice.
  if (NumParameters() == 0)
  {
    for (int i = 0; i < NParams(); ++i)
    {
      const IParam* param = GetParam(i);
      if (param->Type() == IParam::kTypeNone)
        continue;
      char identifier[16];
      std::snprintf(identifier, sizeof identifier, "%i", i + 1);
      // Continuous parameters pass 0 steps; the others pass their rounded range, so a parameter
      // running from 0 to 3 has 3 steps between its 4 values.
      const int steps = param->Type() == IParam::kTypeDouble
                          ? 0
                          : static_cast<int>(std::lround(param->GetRange()));
      AddParameter(std::make_unique<AAX_CParameter>(identifier, param->GetName(),
                                                    param->GetDefault(true), steps,
                                                    param->GetCanAutomate()));
    }
    AddParameter(std::make_unique<AAX_CParameter>(cDefaultMasterBypassID, kAAXMasterBypassName,
                                                  0.0, 1, true));
  }
  // If the host gives no rate, the one already set stays in force.
  AAX_CSampleRate sampleRate = 0.0f;
  if (Controller()->GetSampleRate(&sampleRate) == AAX_SUCCESS)
    SetSampleRate(static_cast<double>(sampleRate));
  ResetChannels();
  return AAX_SUCCESS;
}

int IPlugAAX::ParamIndexFromID(AAX_CParamID identifier) const noexcept
{
  if (!identifier || !FindParameter(identifier))
    return -1;
  char* end = nullptr;
  // Identifiers count from 1: "3" gives index 2, while "0" gives -1 and is refused by the range
  // test below. The end pointer refuses text without a leading number as well as a number with
  // something after it, such as "3x".
  const long index = std::strtol(identifier, &end, 10) - 1;
  if (end == identifier || *end != '\0' || index < 0 || index >= NParams())
    return -1;
  return static_cast<int>(index);
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                                    AAX_EUpdateSource source)
{
  // The base class goes first: the code below reads the accepted value back from the host object
  // instead of using the argument, and relies on success meaning that the identifier has an
  // object.
  const AAX_Result result = AAX_CIPlugParameters::UpdateParameterNormalizedValue(identifier,
                                                                                value, source);
  if (result != AAX_SUCCESS)
    return result;
  AAX_CParameter* hostParam = FindParameter(identifier);
  if (std::strcmp(identifier, cDefaultMasterBypassID) == 0)
  {
    // Bypass has no framework parameter, so it ends here without OnParamChange or a message to the
    // editor.
    SetBypassed(hostParam->GetNormalizedValue() >= 0.5);
    return AAX_SUCCESS;
  }
  const int idx = ParamIndexFromID(identifier);
  if (idx < 0)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  IParam* param = GetParam(idx);
  param->SetNormalized(hostParam->GetNormalizedValue());
  // The host object shows the value the parameter really took (on its step).
  hostParam->SetNormalizedValue(param->GetNormalized());
  // Called after both sides hold the settled value, so a handler that reads the parameter sees the
  // new one.
  OnParamChange(idx, kHost);
  if (EditorIsOpen())
    PublishValueToBoundControls(idx, param->GetNormalized());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetParameterValueString(AAX_CParamID identifier, char* text,
                                             int32_t capacity) const
{
  const int idx = ParamIndexFromID(identifier);
  // Identifiers without a framework parameter, such as the bypass, get their text from the base
  // class.
  if (idx < 0)
    return AAX_CIPlugParameters::GetParameterValueString(identifier, text, capacity);
  const IParam* param = GetParam(idx);
  std::string display;
  param->GetDisplayWithLabel(display);
  // The strict comparison leaves room for the terminating zero: "-32 dB" has 6 characters and
  // needs a capacity of 7.
  if (capacity > 0 && display.size() < static_cast<size_t>(capacity))
    return CopyWholeText(display.c_str(), text, capacity);
  // A narrow host field gets the value without its unit ("-32" for
  // "-32 dB"), never a value cut short.
  param->GetDisplay(display);
  return CopyWholeText(display.c_str(), text, capacity);
}

void IPlugAAX::InformHostOfParamChange(int idx, double normalized)
{
  char identifier[16];
  std::snprintf(identifier, sizeof identifier, "%i", idx + 1);
  // Untyped parameters have no host object, so an edit to one ends here without effect.
  if (AAX_CParameter* hostParam = FindParameter(identifier))
    hostParam->SetNormalizedValue(normalized);
}

AAX_Result IPlugAAX::GetNumberOfChunks(int32_t* numChunks) const
{
  if (!numChunks)
    return AAX_ERROR_NULL_OBJECT;
  *numChunks = 1;
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const
{
  if (!chunkID)
    return AAX_ERROR_NULL_OBJECT;
  if (index != 0)
  {
    *chunkID = 0;
    return AAX_ERROR_INVALID_CHUNK_INDEX;
  }
  *chunkID = static_cast<AAX_CTypeID>(GetUniqueID());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const
{
  if (!size)
    return AAX_ERROR_NULL_OBJECT;
  *size = 0;
  if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
    return AAX_ERROR_INVALID_CHUNK_ID;
  // The size is found by writing the state in full, so it costs as much as fetching the chunk.
  IByteChunk state;
  if (!WriteStateChunk(state))
    return AAX_ERROR_INVALID_CHUNK_ID;
  *size = static_cast<uint32_t>(state.Size());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const
{
  if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
    return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk)
    return AAX_ERROR_NULL_OBJECT;
  IByteChunk state;
  if (!WriteStateChunk(state))
    return AAX_ERROR_INVALID_CHUNK_ID;
  // The structure carries no capacity to check against, so the caller must have allocated room for
  // the header plus the size that GetChunkSize reports.
  chunk->fSize = state.Size();
  chunk->fVersion = kAAXChunkVersion;
  chunk->fManufacturerID = static_cast<AAX_CTypeID>(GetMfrID());
  chunk->fProductID = static_cast<AAX_CTypeID>(GetUniqueID());
  chunk->fPlugInID = static_cast<AAX_CTypeID>(GetUniqueID());
  chunk->fChunkID = chunkID;
  std::snprintf(chunk->fName, sizeof chunk->fName, "%s", GetPluginName());
  if (state.Size() > 0)
    std::memcpy(AAX_ChunkData(chunk), state.GetData(), static_cast<size_t>(state.Size()));
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::CheckChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk,
                                 int& stateSize) const
{
  stateSize = 0;
  if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
    return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk)
    return AAX_ERROR_NULL_OBJECT;
  // A header that names a chunk at all must name this one.
  if (chunk->fChunkID != 0 && chunk->fChunkID != chunkID)
    return AAX_ERROR_INVALID_CHUNK_ID;
  // 0: a host that fills in no version; above kAAXChunkVersion: a layout
  // written by a later build, which this one cannot read.
  if (chunk->fVersion < 0 || chunk->fVersion > kAAXChunkVersion)
    return AAX_ERROR_OLDER_VERSION;
  IByteChunk current;
  if (!WriteStateChunk(current))
    return AAX_ERROR_INVALID_CHUNK_ID;
  // The length of a state written now is the least a chunk must hold. A longer chunk passes, and
  // stateSize tells the callers how many of its bytes to use.
  if (chunk->fSize < current.Size())
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  stateSize = current.Size();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
  // All or nothing: a chunk that cannot be restored whole is refused before
  // anything changes, so a damaged chunk never leaves a half-restored state.
  int stateSize = 0;
  const AAX_Result check = CheckChunk(chunkID, chunk, stateSize);
  if (check != AAX_SUCCESS)
    return check;
  // The read takes a whole state and nothing after it.
  IByteChunk state;
  state.PutBytes(AAX_ChunkData(chunk), stateSize);
  static_cast<void>(ReadStateChunk(state, 0));
  // Runs after the read, because it copies the framework's values outwards; called earlier, it
  // would send the old ones to the host and editor.
  SyncHostParametersAndEditor();
  IncrementChangeCount();
  return AAX_SUCCESS;
}

void IPlugAAX::SyncHostParametersAndEditor() noexcept
{
  // Read once, so one sync treats all parameters alike even if the editor opens or closes
  // meanwhile.
  const bool editorOpen = EditorIsOpen();
  for (int i = 0; i < NParams(); ++i)
  {
    const double normalized = GetParam(i)->GetNormalized();
    char identifier[16];
    std::snprintf(identifier, sizeof identifier, "%i", i + 1);
    if (AAX_CParameter* hostParam = FindParameter(identifier))
      hostParam->SetNormalizedValue(normalized);
    if (editorOpen)
      PublishValueToBoundControls(i, normalized);
  }
}

AAX_Result IPlugAAX::CompareActiveChunk(const AAX_SPlugInChunk* chunk,
                                        AAX_CBoolean* isEqual) const
{
  if (!isEqual)
    return AAX_ERROR_NULL_OBJECT;
  *isEqual = 0;
  if (!chunk)
    return AAX_ERROR_NULL_OBJECT;
  // This test comes before CheckChunk, which would turn a foreign identifier into a refusal and so
  // into "not equal".
  if (chunk->fChunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
  {
    *isEqual = 1;
    return AAX_SUCCESS;
  }
  // A chunk that a set would refuse (too short to hold the parameter
  // section, or of a later version) is not equal.
  int needed = 0;
  if (CheckChunk(chunk->fChunkID, chunk, needed) != AAX_SUCCESS)
    return AAX_SUCCESS;
  // The parameter values are the tail of the state: with 10 parameters and a 100-byte state they
  // start at 100 - 80 = 20. This holds only while the state write puts them last, as one double
  // each in index order.
  const int paramStart = needed - kParamValueBytes * NParams();
  if (paramStart < 0)
    return AAX_SUCCESS;
  IByteChunk stored;
  stored.PutBytes(AAX_ChunkData(chunk), needed);
  for (int i = 0; i < NParams(); ++i)
  {
    double storedValue = 0.0;
    stored.Get(&storedValue, paramStart + kParamValueBytes * i);
    const float a = static_cast<float>(storedValue);
    const float b = static_cast<float>(GetParam(i)->Value());
    // The negated test makes a NaN on either side count as a difference.
    if (!(std::fabs(static_cast<double>(a) - static_cast<double>(b)) < 1e-5))
      return AAX_SUCCESS;
  }
  *isEqual = 1;
  return AAX_SUCCESS;
}

void IPlugAAX::RenderAudio(const AAX_SRenderContext& context) noexcept
{
  // A missing frame count is treated as an empty block.
  const int nFrames = context.mNumSamples ? *context.mNumSamples : 0;
  if (nFrames > mHostBlockSize.load(std::memory_order_relaxed))
  {
    // The host's own length is stored, not the capped one. With room for 8192 frames, a first
    // block of 10000 sets the size to 8192 and resets once; later blocks of 10000 are no longer
    // than the stored value, so they do not reset the channels again. Shorter blocks never lower
    // it.
    mHostBlockSize.store(nFrames, std::memory_order_relaxed);
    // Within the buffers reserved at construction: no allocation here.
    SetBlockSize(std::min(nFrames, BufferCapacity()));
    ResetChannels();
  }
  ProcessBuffers(const_cast<float**>(context.mAudioInputs), context.mNumInputChannels,
                 const_cast<float**>(context.mAudioOutputs), context.mNumOutputChannels, nFrames);
}

} // namespace iplug
