/*
 * Converts between audio files, which libsndfile handles as interleaved frames, and planar doubles
 * with one vector per channel. Read pulls fixed-size blocks until the file ends and splits them by
 * channel; Write picks a format from the extension, interleaves everything in memory and writes it
 * in one call. Both return false with a message in error, and the file handle closes on every
 * return path.
 */
#include "AudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace morvane::host {

namespace {

// Returns the lower-case extension without its dot, or an empty string. A dot before the last
// slash belongs to a directory: "a.b/take" has no extension, while "a.b/take.WAV" gives "wav".
std::string Extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// Zero means unsupported. doublePrecision picks 64-bit over 32-bit float for WAV and AIFF; FLAC
// stores integers only and stays at 24 bits.
int FormatFor(const std::string& path, bool doublePrecision) {
  const std::string ext = Extension(path);
  if (ext == "wav") return SF_FORMAT_WAV | (doublePrecision ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT);
  if (ext == "flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
  if (ext == "aif" || ext == "aiff") return SF_FORMAT_AIFF | (doublePrecision ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT);
  return 0;
}

struct SndCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

bool AudioFile::IsWritableName(const std::string& path) { return FormatFor(path, false) != 0; }

bool AudioFile::Read(const std::string& path, AudioData& out, std::string& error) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    error = "cannot read audio file " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  if (info.channels < 1 || info.channels > 2) {
    error = "audio file " + path + " has " + std::to_string(info.channels) + " channels; only mono and stereo work";
    return false;
  }
  if (info.samplerate <= 0) {
    error = "audio file " + path + " has no valid sample rate";
    return false;
  }
  // The header's frame count only sizes the first reservation: a streamed
  // FLAC leaves it unknown (libsndfile then reports the largest count) and a
  // damaged header may claim far more than the file holds. Frames are read in
  // blocks until the file ends. Two hours at 192 kHz is the most a render takes.
  constexpr sf_count_t kMaxFrames = static_cast<sf_count_t>(192000) * 7200;
  constexpr sf_count_t kBlockFrames = 65536;
  const size_t nch = static_cast<size_t>(info.channels);
  out.sampleRate = info.samplerate;
  out.channels.assign(nch, std::vector<double>());
  // At most 65536 * 16 = 1048576 frames per channel are reserved up front, 8 MiB of doubles;
  // longer files grow the vectors as blocks arrive.
  const sf_count_t expected = std::clamp<sf_count_t>(info.frames, 0, kBlockFrames * 16);
  for (auto& channel : out.channels) channel.reserve(static_cast<size_t>(expected));
  std::vector<double> block(static_cast<size_t>(kBlockFrames) * nch);
  sf_count_t total = 0;
  for (;;) {
    const sf_count_t got = sf_readf_double(file.get(), block.data(), kBlockFrames);
    if (got <= 0) break;
    total += got;
    // The limit counts frames whatever the sample rate. On this failure out already holds the
    // earlier blocks, so callers must not take it as a result.
    if (total > kMaxFrames) {
      error = "audio file " + path + " is too long";
      return false;
    }
    const size_t n = static_cast<size_t>(got);
    // Sample c of frame i sits at i * nch + c: in stereo, the second channel of frame 3 is
    // block[7].
    for (size_t c = 0; c < nch; ++c)
      for (size_t i = 0; i < n; ++i) out.channels[c].push_back(block[i * nch + c]);
  }
  return true;
}

bool AudioFile::Write(const std::string& path, const AudioData& data, bool doublePrecision, std::string& error) {
  const int format = FormatFor(path, doublePrecision);
  if (!format) {
    error = "unknown output format for " + path + " (use .wav, .flac, .aif or .aiff)";
    return false;
  }
  if (data.channels.empty() || data.channels.size() > 2) {
    error = "only mono and stereo output is written";
    return false;
  }
  SF_INFO info{};
  info.channels = static_cast<int>(data.channels.size());
  info.samplerate = static_cast<int>(data.sampleRate);
  info.format = format;
  // Opening for writing truncates an existing file, so the format and channel checks come first.
  std::unique_ptr<SNDFILE, SndCloser> file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file) {
    error = "cannot write audio file " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  // Integer formats clip rather than wrap.
  sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // Frames() measures the first channel, so a second one must be at least as long.
  const size_t frames = data.Frames();
  const size_t nch = data.channels.size();
  std::vector<double> interleaved(frames * nch);
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < nch; ++c) interleaved[i * nch + c] = data.channels[c][i];
  const sf_count_t put = sf_writef_double(file.get(), interleaved.data(), static_cast<sf_count_t>(frames));
  if (put != static_cast<sf_count_t>(frames)) {
    error = "cannot write all of " + path + ": " + sf_strerror(file.get());
    return false;
  }
  return true;
}

}  // namespace morvane::host
