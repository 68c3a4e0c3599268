#pragma once
// Running morvane-render as a program from the tests, in a temporary folder
// of this test process that is removed when the process ends.

#include <string>
#include <vector>

#include "AudioFile.h"

namespace morvane::test {

struct Result {
  int exitCode;     // 128 and above: killed by a signal
  std::string out;  // stdout and stderr together
};

// A shell command line, its output captured.
Result RunShell(const std::string& command);
// morvane-render with the test bundle and these arguments (shell syntax).
Result RunRender(const std::string& args);
// The same command line in a form to embed in a longer shell command.
std::string RenderCommand(const std::string& args);

// A path in this process's own temporary folder.
std::string Tmp(const std::string& name);

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
host::AudioData Load(const std::string& path);
// A decaying stereo sine of the given length at 48 kHz, written to path.
std::string WriteSine(const std::string& path, size_t frames, bool doublePrecision = true);

}  // namespace morvane::test
