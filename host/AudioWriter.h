#pragma once
// Writes a mono or stereo audio file block by block through libsndfile into
// an OutputFile, so that a failed write never replaces an earlier file.
// Samples are converted here rather than in libsndfile, so that the levels
// gathered are those of the samples as written: 32-bit float files hold the
// value rounded to float, 24-bit FLAC files the value rounded to the integer
// grid and clipped to full scale, with each clipped sample counted (a NaN is
// written as 0 and counted as NaN).

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LevelStats.h"
#include "OutputFile.h"

namespace morvane::host {

class AudioWriter final {
 public:
  AudioWriter() = default;
  AudioWriter(const AudioWriter&) = delete;
  AudioWriter& operator=(const AudioWriter&) = delete;
  ~AudioWriter();

  // libsndfile's format for a file name's extension: .wav and .aif/.aiff as
  // 32-bit float (64-bit with doublePrecision), .flac as 24-bit integer; 0
  // for any other name.
  static int FormatFor(const std::string& path, bool doublePrecision);

  // Opens the output before any audio exists, so that a format that cannot
  // take this sample rate or target fails before the render.
  [[nodiscard]] bool Open(const std::string& path, int channels, double sampleRate, bool doublePrecision,
                          std::string& error);
  // frames frames from one buffer per channel.
  [[nodiscard]] bool Write(const double* const* channels, size_t frames, std::string& error);
  // Finishes the file and puts it in place; false with the first failure.
  [[nodiscard]] bool Commit(std::string& error);
  const LevelStats& Written() const { return mLevels; }
  size_t Frames() const { return mFrames; }

 private:
  enum class Sample { kFloat, kDouble, kInt24 };

  void Close();

  OutputFile mOut;
  SNDFILE* mFile = nullptr;
  std::string mPath;
  size_t mChannels = 0;
  Sample mSample = Sample::kFloat;
  std::vector<float> mFloats;
  std::vector<double> mDoubles;
  std::vector<int> mInts;
  LevelStats mLevels;
  size_t mFrames = 0;
};

}  // namespace morvane::host
