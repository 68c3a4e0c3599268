#pragma once
// EffectHost: one effect instance as the test host drives it. It creates the
// effect through creation procedure 0 of a registered effect, runs it on the
// component whose stem format it was given (mono or stereo), initialises it
// at a sample rate, sets parameters as a host does, processes 32-bit blocks
// through the component's processing callback, exchanges chunks, and opens
// the editor off screen through creation procedure 1.
//
// Threads: Process may run on an audio thread while the owning thread makes
// parameter and chunk calls, as a host does; every other call comes from the
// owning thread.

#include <cstdint>
#include <string>
#include <vector>

#include "AAX.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "HostController.h"
#include "HostEffectDescriptor.h"

class EffectHost final
{
public:
  EffectHost(const HostEffectDescriptor& effect, uint32_t stemFormat, float sampleRate);
  ~EffectHost();
  EffectHost(const EffectHost&) = delete;
  EffectHost& operator=(const EffectHost&) = delete;

  // Whether the effect and its component exist.
  bool Valid() const noexcept { return mEffect != nullptr && mProcess != nullptr; }
  AAX_IEffectParameters* Effect() const noexcept { return mEffect; }
  int Channels() const noexcept { return mChannels; }

  // Connects the controller, initialises the effect and fills the private data.
  AAX_Result Initialize();

  // The host's confirmed value of a parameter (UpdateParameterNormalizedValue).
  AAX_Result SetParameter(const char* identifier, double normalized);
  double Parameter(const char* identifier) const;
  std::vector<std::string> ParameterIDs() const;

  // One block through the processing callback: Channels() input and output
  // pointers of nFrames floats each (inputs and outputs may be the same).
  void Process(const float* const* inputs, float* const* outputs, int32_t nFrames);

  // Chunks as bytes (the chunk's data only, without its header).
  AAX_Result GetChunk(AAX_CTypeID chunkID, std::vector<uint8_t>& data) const;
  AAX_Result SetChunk(AAX_CTypeID chunkID, const std::vector<uint8_t>& data);
  AAX_Result CompareChunk(AAX_CTypeID chunkID, const std::vector<uint8_t>& data,
                          bool& equal) const;

  // The editor, off screen.
  AAX_Result OpenEditor();
  AAX_Result EditorIdle();
  AAX_Result EditorSize(AAX_Point& size) const;
  void CloseEditor();
  bool EditorOpen() const noexcept { return mEditorOpen; }

private:
  static std::vector<uint32_t> ChunkBuffer(AAX_CTypeID chunkID, const std::vector<uint8_t>& data);

  const HostEffectDescriptor& mDescriptor;
  HostController mController;
  int mChannels = 0;
  AAX_CProcessProc mProcess = nullptr;
  AAX_IEffectParameters* mEffect = nullptr;
  AAX_IEffectGUI* mGUI = nullptr;
  bool mInitialized = false;
  bool mEditorOpen = false;
  void* mPrivateData = nullptr;
};
