// The host's controller of one effect instance, handed over at
// AAX_IEffectParameters::Initialize. Host's thread.
#pragma once

#include "AAX.h"

class AAX_IController
{
public:
  virtual ~AAX_IController() = default;
  virtual AAX_Result GetSampleRate(AAX_CSampleRate* sampleRate) const = 0;
  virtual AAX_Result GetInputStemFormat(uint32_t* stemFormat) const = 0;
  virtual AAX_Result GetOutputStemFormat(uint32_t* stemFormat) const = 0;
};
