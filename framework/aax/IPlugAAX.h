#pragma once
// IPlugAAX: the framework's AAX wrapper, the base of the plug-in class in the
// AAX module. It joins the plug-in bases (IPlugAPIBase, IPlugProcessor) with
// the SDK's effect object (through AAX_CIPlugParameters) and carries:
// - the host's parameter objects: one per typed parameter, identifier "%i" of
//   index + 1 (an untyped parameter such as a meter carrier gets none), plus
//   the wrapper's own "Master Bypass";
// - the chunk protocol: one chunk, index 0, identifier = the plug-in's unique
//   ID, holding exactly the bytes of WriteStateChunk; a set restores a whole
//   state or refuses the chunk;
// - processing: each block goes to ProcessBuffers; a block longer than any
//   before raises the block size and resets first.
//
// Lifecycle: the effect factory (Create) builds the plug-in through the
// product's creation function; the host calls Initialize (EffectInit: host
// parameters at their defaults, host sample rate, ResetChannels), then
// parameter, chunk and processing calls; the last Release deletes the object.
//
// Block size: the processor's buffers are sized at construction for
// kAAXMaxBufferFrames frames, so that raising the block size on the audio
// thread never allocates; a block longer than that is processed in slices of
// kAAXMaxBufferFrames frames by ProcessBuffers.

#include <atomic>

#include "AAX.h"
#include "AAX_IEffectParameters.h"
#include "IPlugAAXParameters.h"
#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"
#include "IPlugStructs.h"

namespace iplug {

// Frames per processing slice, and the buffer size reserved at construction.
constexpr int kAAXMaxBufferFrames = 8192;

// The version a got chunk carries in its header; SetChunk takes this one and
// 0 (a header a host filled in without one).
constexpr int32_t kAAXChunkVersion = 1;

// The name of the wrapper's own bypass parameter.
constexpr const char* kAAXMasterBypassName = "Master Bypass";

class IPlugAAX : public IPlugAPIBase, public IPlugProcessor, public AAX_CIPlugParameters
{
public:
  IPlugAAX(const InstanceInfo& info, const Config& config);
  ~IPlugAAX() override;

  const InstanceInfo& GetInstanceInfo() const noexcept { return mInfo; }

  // Host's creation thread: the effect factory (creation procedure 0). Builds
  // the plug-in through the product's creation function and returns its
  // effect interface with one reference, or null (also when creation threw).
  static AAX_IEffectParameters* AAX_CALLBACK Create();

  // Host's thread: the host's confirmed value of a parameter goes to the
  // host parameter object, the framework parameter and OnParamChange at once.
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                            AAX_EUpdateSource source) override;
  // Host's thread: the display text with its unit; without the unit when
  // that does not fit in capacity bytes; refused with an empty text when
  // neither fits.
  AAX_Result GetParameterValueString(AAX_CParamID identifier, char* text,
                                     int32_t capacity) const override;

  // Host's thread: the chunk protocol.
  AAX_Result GetNumberOfChunks(int32_t* numChunks) const override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
  AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
  // Restores the whole state or nothing: a chunk of another identifier (in
  // the call or its header), of a later version or shorter than a state
  // write is refused with an error and changes nothing. Bytes after a whole
  // state are not read.
  AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
  // Equal when every parameter value in the chunk's parameter section and the
  // parameter's current value, both as floats, differ by less than 1e-5. The
  // parameter section is the last NParams() doubles of a state write, so it
  // starts at (size of a fresh state write) - 8 * NParams(). A chunk that
  // SetChunk would refuse (too short, a later version) is not equal; a chunk
  // of another identifier counts as equal.
  AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk,
                                AAX_CBoolean* isEqual) const override;

  // UI thread: an edit in the editor reaches the host's parameter object.
  void InformHostOfParamChange(int idx, double normalized) override;

protected:
  // Host's thread, inside Initialize.
  AAX_Result EffectInit() override;
  // Audio thread; no allocation.
  void RenderAudio(const AAX_SRenderContext& context) noexcept override;

private:
  // Whether SetChunk can restore chunk whole: AAX_SUCCESS with the size of
  // a whole state in stateSize, or the refusal.
  AAX_Result CheckChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk, int& stateSize) const;
  // Parameter index of a host identifier ("1" .. "9"), or -1.
  int ParamIndexFromID(AAX_CParamID identifier) const noexcept;
  // After a state load: host parameter objects and open-editor controls
  // follow the framework parameters.
  void SyncHostParametersAndEditor() noexcept;

  InstanceInfo mInfo;
  // Longest block seen since construction, in frames (0 before the first).
  std::atomic<int> mHostBlockSize{0};
};

} // namespace iplug
