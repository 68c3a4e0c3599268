#pragma once
// Reads a mono or stereo audio file (WAV, FLAC, AIFF) block by block through
// libsndfile. Damage is an error, never a shorter signal: a read error, a
// decoder that lost sync, a header whose audio chunk claims more than the
// file holds, or an end before the frame count that the header promises.

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::host {

class AudioReader final {
 public:
  AudioReader() = default;
  AudioReader(const AudioReader&) = delete;
  AudioReader& operator=(const AudioReader&) = delete;
  ~AudioReader();

  // False with a one-line reason naming the file.
  [[nodiscard]] bool Open(const std::string& path, std::string& error);
  int Channels() const { return mChannels; }
  double SampleRate() const { return mSampleRate; }
  // The frame count the header declares; -1 for a stream that leaves it open.
  int64_t DeclaredFrames() const { return mDeclaredFrames; }
  // Up to maxFrames frames into one buffer per channel; got is 0 once the
  // file has ended complete. False with a reason naming the file on damage.
  [[nodiscard]] bool Read(double* const* channels, size_t maxFrames, size_t& got, std::string& error);

 private:
  SNDFILE* mFile = nullptr;
  std::string mPath;
  int mChannels = 0;
  double mSampleRate = 0.0;
  int64_t mDeclaredFrames = -1;
  uint64_t mFramesRead = 0;
  std::vector<double> mInterleaved;
};

}  // namespace morvane::host
