#pragma once
// Renders audio through a plug-in instance block by block: the requested
// parameter values go in as automation of the first block. Audio streams
// from a source to a sink one block at a time, so memory does not grow with
// the length of the material.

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
  // Called after each block with frames done and total (0 when unknown).
  using Progress = std::function<void(size_t done, size_t total)>;
  // Fills up to maxFrames frames into one buffer per channel and sets got;
  // got 0 ends the audio. False with a reason in error stops the render.
  using Source = std::function<bool(double* const* channels, size_t maxFrames, size_t& got, std::string& error)>;
  // Takes frames frames from one buffer per channel.
  using Sink = std::function<bool(const double* const* channels, size_t frames, std::string& error)>;

  Renderer() = delete;
  // The instance must be started with this channel count (1 or 2), the given
  // precision and a maximum block of at least blockSize. Without audio (the
  // source ends at once) the changes still reach the plug-in, through a
  // process call of no frames.
  static bool Stream(PluginInstance& plugin, int channels, const Source& source, const Sink& sink,
                     size_t totalFrames, int blockSize, int precision, const std::vector<Change>& firstBlockChanges,
                     const Progress& progress, std::string& error);
  // The whole of in, rendered into out.
  static bool Render(PluginInstance& plugin, const AudioData& in, AudioData& out, int blockSize, int precision,
                     const std::vector<Change>& firstBlockChanges, const Progress& progress, std::string& error);
};

}  // namespace morvane::host
