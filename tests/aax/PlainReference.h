#pragma once
// The reference rendering: the same plug-in code on the framework's
// format-free base, driven directly the way the AAX wrapper drives it
// (sample rate, reset, parameter values delivered to OnParamChange, 32-bit
// blocks through ProcessBuffers).

#include <memory>

#include "CreatePluginInstance.h"
#include "IParam.h"
#include "IPlugPlain.h"

class PlainReference final
{
public:
  explicit PlainReference(double sampleRate) : mPlugin(CreatePluginInstance(nullptr))
  {
    mPlugin->SetSampleRate(sampleRate);
    mPlugin->ResetChannels();
  }
  PlainReference(const PlainReference&) = delete;
  PlainReference& operator=(const PlainReference&) = delete;

  void SetNormalized(int paramIdx, double normalized)
  {
    mPlugin->GetParam(paramIdx)->SetNormalized(normalized);
    mPlugin->OnParamChange(paramIdx, iplug::kHost);
  }

  void Process(float** inputs, float** outputs, int channels, int nFrames)
  {
    mPlugin->ProcessBuffers(inputs, channels, outputs, channels, nFrames);
  }

private:
  std::unique_ptr<iplug::IPlugPlain> mPlugin;
};
