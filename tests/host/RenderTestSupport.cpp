/*
 * Builds shell command lines for the render program, runs them and hands back exit code and
 * output, and moves test files in and out of the temporary folder. RunRender passes
 * RenderCommand's text to RunShell, so both forms start the same program and plug-in. Audio
 * helpers report failures as non-fatal test expectations and still return.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "TestFolder.h"

namespace morvane::test {

Result RunShell(const std::string& command) {
  Result r{-1, ""};
  // The braces make the redirection cover every command in a longer line, not just the last.
  FILE* p = popen(("{ " + command + "; } 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.out += buf.data();
  const int status = pclose(p);
  // The shell reports a program killed by signal n as 128 + n, such as 139 for signal 11; plain
  // 128 means the shell itself ended abnormally.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  return r;
}

std::string RenderCommand(const std::string& args) {
  return std::string(MORVANE_RENDER_EXE) + " --plugin " + MORVANE_TEST_BUNDLE + " " + args;
}

Result RunRender(const std::string& args) { return RunShell(RenderCommand(args)); }

std::string Tmp(const std::string& name) { return TestFolder() + "/" + name; }

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, so callers check the size before indexing.
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

host::AudioData Load(const std::string& path) {
  host::AudioData d;
  std::string error;
  EXPECT_TRUE(host::AudioFile::Read(path, d, error)) << error;
  return d;
}

std::string WriteSine(const std::string& path, size_t frames, bool doublePrecision) {
  host::AudioData in;
  in.sampleRate = 48000.0;
  in.channels.assign(2, std::vector<double>(frames));
  // The right channel runs at 1.5 times the left's frequency; the decay restarts every 12000
  // frames (0.25 s), having fallen to about e^-4, or 0.018.
  for (size_t c = 0; c < 2; ++c)
    for (size_t i = 0; i < frames; ++i)
      in.channels[c][i] = 0.7 * std::sin(0.03 * static_cast<double>(i) * (1.0 + 0.5 * static_cast<double>(c))) *
                          std::exp(-static_cast<double>(i % 12000) / 3000.0);
  std::string error;
  EXPECT_TRUE(host::AudioFile::Write(path, in, doublePrecision, error)) << error;
  return path;
}

}  // namespace morvane::test
