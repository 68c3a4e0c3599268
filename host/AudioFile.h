#pragma once
// Whole audio files (WAV, FLAC, AIFF) in memory, for short material and for
// tests. Rendering streams them instead (AudioReader, AudioWriter). Samples
// are held as planar doubles, one vector per channel.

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
  // Mono or stereo files only, read to their end with the checks of
  // AudioReader. False with a one-line reason in error.
  static bool Read(const std::string& path, AudioData& out, std::string& error);
  // Format from the extension, as AudioWriter writes it; replaces the file
  // only when the whole write succeeded.
  static bool Write(const std::string& path, const AudioData& data, bool doublePrecision, std::string& error);
  // Whether the extension names a format Write supports.
  static bool IsWritableName(const std::string& path);
};

}  // namespace morvane::host
