#pragma once
// Renders audio through a plug-in instance block by block: the requested
// parameter values go in as automation of the first block.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AudioFile.h"
#include "PluginInstance.h"

namespace morvane::host {

class Renderer final {
 public:
  struct Change {
    Steinberg::Vst::ParamID id;
    double normalized;
  };
  // Called after each block with frames done and total.
  using Progress = std::function<void(size_t done, size_t total)>;

  Renderer() = delete;
  // The instance must be started with the input's channel count, the given
  // precision and a maximum block of at least blockSize.
  static bool Render(PluginInstance& plugin, const AudioData& in, AudioData& out, int blockSize, int precision,
                     const std::vector<Change>& firstBlockChanges, const Progress& progress, std::string& error);
};

}  // namespace morvane::host
