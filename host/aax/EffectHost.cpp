/*
 * Owns one effect and, once asked for, its editor, and drives both through their interfaces. The
 * constructor looks up the processing callback and creates the effect; Initialize must then
 * succeed before Process, because it obtains the private data pointer that each render context
 * carries. Parameter and chunk calls go straight to the effect, with chunks wrapped in a header on
 * the way in and stripped of it on the way out. The descriptor is held by reference and must
 * outlive this object.
 */
#include "EffectHost.h"

#include <cstring>

#include "AAX_SRenderContext.h"

EffectHost::EffectHost(const HostEffectDescriptor& effect, uint32_t stemFormat, float sampleRate)
  : mDescriptor(effect)
  , mController(sampleRate, stemFormat)
  , mChannels(AAX_STEM_FORMAT_CHANNEL_COUNT(stemFormat))
{
  // Either lookup can come back empty, leaving mProcess or mEffect null. The constructor reports
  // nothing, so callers learn of it through Valid.
  const HostComponentDescriptor* component = effect.ComponentForStem(stemFormat);
  if (component)
    mProcess = component->ProcessProc();
  if (void* create = effect.Procedure(kAAX_ProcPtrID_Create_EffectParameters))
    mEffect = reinterpret_cast<AAX_CreateEffectParametersProc>(create)();
}

EffectHost::~EffectHost()
{
  // The GUI was initialised with a pointer to the effect, so it is taken down first: view
  // container, then GUI, then effect. The effect is uninitialised only if its Initialize
  // succeeded, but released in either case.
  CloseEditor();
  if (mGUI)
  {
    mGUI->Uninitialize();
    mGUI->Release();
  }
  if (mEffect)
  {
    if (mInitialized)
      mEffect->Uninitialize();
    mEffect->Release();
  }
}

AAX_Result EffectHost::Initialize()
{
  if (!mEffect)
    return AAX_ERROR_NULL_OBJECT;
  const AAX_Result result = mEffect->Initialize(&mController);
  if (result != AAX_SUCCESS)
    return result;
  mInitialized = true;
  // The effect writes a pointer-sized value for field 0 into mPrivateData, which Process later
  // hands to the callback.
  return mEffect->ResetFieldData(0, &mPrivateData, sizeof mPrivateData);
}

AAX_Result EffectHost::SetParameter(const char* identifier, double normalized)
{
  if (!mEffect)
    return AAX_ERROR_NULL_OBJECT;
  return mEffect->UpdateParameterNormalizedValue(identifier, normalized,
                                                 AAX_eUpdateSource_Parameter);
}

double EffectHost::Parameter(const char* identifier) const
{
  // Normalized values run from 0 to 1, so -1 marks a missing effect or a getter that wrote
  // nothing.
  double value = -1.0;
  if (mEffect)
    mEffect->GetParameterNormalizedValue(identifier, &value);
  return value;
}

std::vector<std::string> EffectHost::ParameterIDs() const
{
  std::vector<std::string> ids;
  int32_t count = 0;
  if (!mEffect || mEffect->GetNumberOfParameters(&count) != AAX_SUCCESS)
    return ids;
  for (int32_t i = 0; i < count; ++i)
  {
    char id[64] = {};
    // An index whose ID cannot be read is skipped, so positions in the result need not match the
    // effect's own indices.
    if (mEffect->GetParameterIDFromIndex(i, id, sizeof id) == AAX_SUCCESS)
      ids.emplace_back(id);
  }
  return ids;
}

void EffectHost::Process(const float* const* inputs, float* const* outputs, int32_t nFrames)
{
  if (!Valid())
    return;
  // The context holds the address of the frame count, so it points at a local that lives through
  // the callback.
  const int32_t frames = nFrames;
  AAX_SRenderContext context{const_cast<float* const*>(inputs), outputs, mChannels, mChannels,
                             &frames, mPrivateData};
  AAX_SRenderContext* const instances[1] = {&context};
  // The callback takes a begin and end pointer over contexts; this range holds exactly one
  // instance. If the object is not Valid, the outputs are left untouched.
  mProcess(instances, instances + 1);
}

std::vector<uint32_t> EffectHost::ChunkBuffer(AAX_CTypeID chunkID, const std::vector<uint8_t>& data)
{
  const uint32_t bytes = AAX_ChunkAllocationSize(static_cast<uint32_t>(data.size()));
  // Words are used instead of bytes to align the chunk header. The size is rounded up: 13 bytes
  // need (13 + 3) / 4 = 4 words, or 16 bytes.
  std::vector<uint32_t> buffer((bytes + 3) / 4, 0u);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
  chunk->fSize = static_cast<int32_t>(data.size());
  chunk->fChunkID = chunkID;
  if (!data.empty())
    std::memcpy(AAX_ChunkData(chunk), data.data(), data.size());
  return buffer;
}

AAX_Result EffectHost::GetChunk(AAX_CTypeID chunkID, std::vector<uint8_t>& data) const
{
  data.clear();
  if (!mEffect)
    return AAX_ERROR_NULL_OBJECT;
  uint32_t size = 0;
  // The size must be asked for first, since it decides how much room the effect gets to write
  // into.
  AAX_Result result = mEffect->GetChunkSize(chunkID, &size);
  if (result != AAX_SUCCESS)
    return result;
  std::vector<uint32_t> buffer((AAX_ChunkAllocationSize(size) + 3) / 4, 0u);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
  result = mEffect->GetChunk(chunkID, chunk);
  if (result != AAX_SUCCESS)
    return result;
  // The effect reports its own length in the header. If it announced 10 bytes but claims 12,
  // copying would run past the announced data, so the chunk is rejected and data stays empty.
  if (chunk->fSize < 0 || static_cast<uint32_t>(chunk->fSize) > size)
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  const char* bytes = AAX_ChunkData(chunk);
  data.assign(bytes, bytes + chunk->fSize);
  return AAX_SUCCESS;
}

AAX_Result EffectHost::SetChunk(AAX_CTypeID chunkID, const std::vector<uint8_t>& data)
{
  if (!mEffect)
    return AAX_ERROR_NULL_OBJECT;
  // The buffer is freed when this call returns.
  const std::vector<uint32_t> buffer = ChunkBuffer(chunkID, data);
  return mEffect->SetChunk(chunkID, reinterpret_cast<const AAX_SPlugInChunk*>(buffer.data()));
}

AAX_Result EffectHost::CompareChunk(AAX_CTypeID chunkID, const std::vector<uint8_t>& data,
                                    bool& equal) const
{
  equal = false;
  if (!mEffect)
    return AAX_ERROR_NULL_OBJECT;
  const std::vector<uint32_t> buffer = ChunkBuffer(chunkID, data);
  AAX_CBoolean isEqual = 0;
  const AAX_Result result =
    mEffect->CompareActiveChunk(reinterpret_cast<const AAX_SPlugInChunk*>(buffer.data()), &isEqual);
  equal = isEqual != 0;
  return result;
}

AAX_Result EffectHost::OpenEditor()
{
  if (!mEffect)
    return AAX_ERROR_NULL_OBJECT;
  // The GUI is created and initialised on the first opening and kept after CloseEditor, which
  // removes only the view container. Reopening therefore just sets a container again.
  if (!mGUI)
  {
    void* create = mDescriptor.Procedure(kAAX_ProcPtrID_Create_EffectGUI);
    if (!create)
      return AAX_ERROR_NULL_OBJECT;
    mGUI = reinterpret_cast<AAX_CreateEffectGUIProc>(create)();
    if (!mGUI)
      return AAX_ERROR_NULL_OBJECT;
    const AAX_Result result = mGUI->Initialize(mEffect);
    if (result != AAX_SUCCESS)
      return result;
  }
  const AAX_Result result = mGUI->SetViewContainer(nullptr, 1);
  mEditorOpen = result == AAX_SUCCESS;
  return result;
}

AAX_Result EffectHost::EditorIdle()
{
  return mGUI ? mGUI->TimerWakeup() : AAX_ERROR_NULL_OBJECT;
}

AAX_Result EffectHost::EditorSize(AAX_Point& size) const
{
  return mGUI ? mGUI->GetViewSize(&size) : AAX_ERROR_NULL_OBJECT;
}

void EffectHost::CloseEditor()
{
  // The flag is set only when SetViewContainer succeeded, so a container is deleted once per
  // successful opening and repeated closing does nothing.
  if (mGUI && mEditorOpen)
    mGUI->DeleteViewContainer();
  mEditorOpen = false;
}
