#pragma once
// Helpers shared by the Morvane tests: creation through the creation
// function, and stereo buffers driven through the processor entry.

#include <memory>
#include <vector>

#include "CreatePluginInstance.h"
#include "Morvane.h"

inline std::unique_ptr<Morvane> MakeMorvane()
{
  return std::unique_ptr<Morvane>(static_cast<Morvane*>(CreatePluginInstance(nullptr)));
}

// Sets a parameter as the host would: the value, then the change notice.
inline void SetParam(Morvane& plugin, int index, double value)
{
  plugin.GetParam(index)->Set(value);
  plugin.OnParamChange(index, iplug::kHost);
}

struct StereoBlock
{
  explicit StereoBlock(int frames)
    : inL(static_cast<size_t>(frames)), inR(static_cast<size_t>(frames)),
      outL(static_cast<size_t>(frames)), outR(static_cast<size_t>(frames))
  {
  }
  int Frames() const { return static_cast<int>(inL.size()); }
  void Process(Morvane& plugin)
  {
    double* in[2] = {inL.data(), inR.data()};
    double* out[2] = {outL.data(), outR.data()};
    plugin.ProcessBuffers(in, 2, out, 2, Frames());
  }
  std::vector<double> inL, inR, outL, outR;
};
