#pragma once
// HostController: the test host's controller of one effect instance: its
// sample rate and the stem formats of the component it runs.

#include "AAX_IController.h"

class HostController final : public AAX_IController
{
public:
  HostController(AAX_CSampleRate sampleRate, uint32_t stemFormat) noexcept
    : mSampleRate(sampleRate), mStemFormat(stemFormat)
  {
  }
  HostController(const HostController&) = delete;
  HostController& operator=(const HostController&) = delete;

  AAX_Result GetSampleRate(AAX_CSampleRate* sampleRate) const override;
  AAX_Result GetInputStemFormat(uint32_t* stemFormat) const override;
  AAX_Result GetOutputStemFormat(uint32_t* stemFormat) const override;

private:
  AAX_CSampleRate mSampleRate;
  uint32_t mStemFormat;
};
