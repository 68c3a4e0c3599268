#pragma once
// Shared pieces of the module tests: the built bundle loaded once through the
// host's loader, test signals, and the plug-in driven directly (plain base)
// the way the VST3 wrapper drives it.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CreatePluginInstance.h"
#include "Morvane.h"
#include "PluginInstance.h"
#include "PluginModule.h"

namespace vst3test {

inline morvane::host::PluginModule& Module() {
  static morvane::host::PluginModule* module = [] {
    auto* m = new morvane::host::PluginModule;
    std::string error;
    if (!m->Open(MORVANE_TEST_BUNDLE, error)) {
      delete m;
      return static_cast<morvane::host::PluginModule*>(nullptr);
    }
    return m;
  }();
  return *module;
}

// A fresh, started instance (channels, 32/64-bit, max block, rate).
inline std::unique_ptr<morvane::host::PluginInstance> StartedInstance(int channels, int sampleSize, int maxBlock,
                                                                      double rate = 48000.0) {
  auto p = std::make_unique<morvane::host::PluginInstance>();
  std::string error;
  if (!p->Create(*Module().Factory(), error)) return nullptr;
  if (!p->Start(channels, sampleSize, maxBlock, rate, error)) return nullptr;
  return p;
}

// Program-like test signal: decaying bursts over a low tone, peak about 0.8.
inline std::vector<double> TestSignal(size_t frames, double rate, int channel) {
  std::vector<double> s(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double burst = std::exp(-std::fmod(t, 0.25) * 20.0);
    s[i] = 0.5 * burst * std::sin(2.0 * M_PI * (220.0 + 110.0 * channel) * t) + 0.3 * std::sin(2.0 * M_PI * 55.0 * t);
  }
  return s;
}

// The plug-in without any format, driven as the wrapper drives it: rate and
// block size set, reset, first-block parameter changes, then blocks.
class DirectPlugin {
 public:
  DirectPlugin(double rate, int maxBlock)
      : mPlugin(static_cast<Morvane*>(CreatePluginInstance(nullptr))) {
    for (int i = 0; i < mPlugin->NParams(); ++i) mPlugin->OnParamChange(i, iplug::kReset);
    mPlugin->SetSampleRate(rate);
    mPlugin->SetBlockSize(maxBlock);
    mPlugin->ResetChannels();
  }
  void Set(int idx, double normalized) {
    mPlugin->GetParam(idx)->SetNormalized(normalized);
    mPlugin->OnParamChange(idx, iplug::kHost, 0);
  }
  void Process(double** in, int nIn, double** out, int nOut, int n) { mPlugin->ProcessBuffers(in, nIn, out, nOut, n); }
  Morvane& Plugin() { return *mPlugin; }

 private:
  std::unique_ptr<Morvane> mPlugin;
};

}  // namespace vst3test
