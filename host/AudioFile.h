#pragma once
// Reading and writing audio files (WAV, FLAC, AIFF) through libsndfile.
// Samples are held as planar doubles, one vector per channel.

#include <string>
#include <vector>

namespace morvane::host {

struct AudioData {
  double sampleRate = 48000.0;
  std::vector<std::vector<double>> channels;  // 1 or 2
  size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

class AudioFile final {
 public:
  AudioFile() = delete;
  // Mono or stereo files only. False with a one-line reason in error.
  static bool Read(const std::string& path, AudioData& out, std::string& error);
  // Format from the extension: .wav (32-bit float, 64-bit float when
  // doublePrecision), .flac (24-bit), .aif/.aiff (32-bit float).
  static bool Write(const std::string& path, const AudioData& data, bool doublePrecision, std::string& error);
  // Whether the extension names a format Write supports.
  static bool IsWritableName(const std::string& path);
};

}  // namespace morvane::host
