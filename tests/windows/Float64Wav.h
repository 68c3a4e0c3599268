#pragma once
// Minimal 64-bit float WAV files (format tag 3, IEEE float), the form
// morvane-render writes with --precision 64, for comparing renders bit for bit
// across platforms. Reading skips chunks it does not need; every length is
// checked against the file.

#include <string>

#include "AudioFile.h"

namespace morvane::wintest {

class Float64Wav final
{
public:
  Float64Wav() = delete;
  // False with a one-line reason in error.
  [[nodiscard]] static bool Write(const std::string& path, const host::AudioData& data, std::string& error);
  [[nodiscard]] static bool Read(const std::string& path, host::AudioData& out, std::string& error);
};

} // namespace morvane::wintest
