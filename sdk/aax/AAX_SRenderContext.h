// What the host hands a component's processing callback for one instance and
// one block. Audio buffers are 32-bit floats, one pointer per channel of the
// component's stem formats; input and output of a channel may be the same.
#pragma once

#include "AAX.h"

struct AAX_SRenderContext {
  float* const* mAudioInputs;
  float* const* mAudioOutputs;
  int32_t mNumInputChannels;
  int32_t mNumOutputChannels;
  const int32_t* mNumSamples;
  // The instance's private data: the host asks the effect to fill it through
  // AAX_IEffectParameters::ResetFieldData before the first block.
  void* mPrivateData;
};
