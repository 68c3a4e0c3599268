#include "AudioReader.h"

#include <cstdlib>
#include <cstring>

namespace morvane::host {

namespace {

// libsndfile clamps the audio chunk of a WAV or AIFF file to what the file
// holds and notes the difference in its log, as "data : 384000 (should be
// 127941)". A chunk that claims more than is there means the file was cut.
// A claim of 0 or of 0xFFFFFFFF is the mark of a stream written without
// knowing its length, not of damage.
bool AudioChunkCut(const char* log) {
  for (const char* line = log; line && *line;) {
    const char* end = std::strchr(line, '\n');
    const std::string text(line, end ? static_cast<size_t>(end - line) : std::strlen(line));
    line = end ? end + 1 : nullptr;
    const size_t colon = text.find(" : ");
    const size_t should = text.find("(should be ");
    if (colon == std::string::npos || should == std::string::npos) continue;
    const size_t first = text.find_first_not_of(' ');
    const std::string id = text.substr(first, colon - first);
    if (id != "data" && id != "SSND") continue;
    const unsigned long long claimed = std::strtoull(text.c_str() + colon + 3, nullptr, 0);
    const unsigned long long actual = std::strtoull(text.c_str() + should + 11, nullptr, 0);
    if (claimed != 0 && claimed < 0xFFFFFF00ull && claimed > actual) return true;
  }
  return false;
}

}  // namespace

AudioReader::~AudioReader() {
  if (mFile) sf_close(mFile);
}

bool AudioReader::Open(const std::string& path, std::string& error) {
  if (mFile) sf_close(mFile);
  mFile = nullptr;
  mPath = path;
  mFramesRead = 0;
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = "cannot read audio file " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  mFile = file;
  if (info.channels < 1 || info.channels > 2) {
    error = "audio file " + path + " has " + std::to_string(info.channels) + " channels; only mono and stereo work";
    return false;
  }
  if (info.samplerate <= 0) {
    error = "audio file " + path + " has no valid sample rate";
    return false;
  }
  char log[16384] = {};
  sf_command(file, SFC_GET_LOG_INFO, log, sizeof log - 1);
  if (AudioChunkCut(log)) {
    error = "audio file " + path + " is cut short: its header promises more audio than the file holds";
    return false;
  }
  mChannels = info.channels;
  mSampleRate = info.samplerate;
  // A FLAC stream of unknown length reports the largest count.
  mDeclaredFrames = info.frames >= 0 && info.frames != SF_COUNT_MAX ? info.frames : -1;
  return true;
}

bool AudioReader::Read(double* const* channels, size_t maxFrames, size_t& got, std::string& error) {
  got = 0;
  if (!mFile || mChannels == 0) {
    error = "no audio file is open";
    return false;
  }
  if (maxFrames == 0) return true;
  const size_t nch = static_cast<size_t>(mChannels);
  if (mInterleaved.size() < maxFrames * nch) mInterleaved.resize(maxFrames * nch);
  const sf_count_t n = sf_readf_double(mFile, mInterleaved.data(), static_cast<sf_count_t>(maxFrames));
  // The FLAC decoder reports lost sync and bad frame headers here, while
  // the read itself just ends early.
  if (n < 0 || sf_error(mFile) != SF_ERR_NO_ERROR) {
    error = "cannot read audio file " + mPath + ": " + sf_strerror(mFile);
    return false;
  }
  if (n == 0) {
    if (mDeclaredFrames >= 0 && mFramesRead < static_cast<uint64_t>(mDeclaredFrames)) {
      error = "audio file " + mPath + " ends after " + std::to_string(mFramesRead) + " of the " +
              std::to_string(mDeclaredFrames) + " frames its header promises";
      return false;
    }
    return true;
  }
  got = static_cast<size_t>(n);
  for (size_t c = 0; c < nch; ++c)
    for (size_t i = 0; i < got; ++i) channels[c][i] = mInterleaved[i * nch + c];
  mFramesRead += got;
  return true;
}

}  // namespace morvane::host
