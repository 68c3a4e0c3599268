/*
 * Encodes planar doubles as WAV, AIFF or FLAC through libsndfile, whose output goes through
 * callbacks into an OutputFile. Open picks the format from the extension, Write interleaves and
 * converts each block while feeding the level statistics, and Commit closes the encoder before it
 * commits the OutputFile. A failed Write or Commit abandons the output and leaves no encoder open,
 * so later calls are refused until the next Open.
 */
#include "AudioWriter.h"

#include <cctype>
#include <cmath>

namespace morvane::host {

namespace {

std::string Extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a directory: "/a.b/take" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  // The unsigned char cast matters because tolower is undefined for negative values other than
  // EOF, which bytes above 127 become where char is signed.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// libsndfile's virtual I/O onto the OutputFile.
sf_count_t FileLength(void* user) { return static_cast<OutputFile*>(user)->Length(); }
sf_count_t FileSeek(sf_count_t offset, int whence, void* user) {
  return static_cast<OutputFile*>(user)->Seek(offset, whence);
}
sf_count_t FileRead(void*, sf_count_t, void*) { return 0; }
sf_count_t FileWrite(const void* data, sf_count_t n, void* user) {
  // A failed write is reported as 0 bytes, so libsndfile comes up short and Write sees a frame
  // count that doesn't match.
  return n > 0 && static_cast<OutputFile*>(user)->Write(data, static_cast<size_t>(n)) ? n : 0;
}
sf_count_t FileTell(void* user) { return static_cast<OutputFile*>(user)->Tell(); }

// 24-bit full scale: written values are q / 2^23 for q in -2^23 .. 2^23 - 1.
constexpr double kInt24Scale = 8388608.0;

}  // namespace

int AudioWriter::FormatFor(const std::string& path, bool doublePrecision) {
  const std::string ext = Extension(path);
  if (ext == "wav") return SF_FORMAT_WAV | (doublePrecision ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT);
  if (ext == "flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
  if (ext == "aif" || ext == "aiff") return SF_FORMAT_AIFF | (doublePrecision ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT);
  return 0;
}

AudioWriter::~AudioWriter() { Close(); }

// Ends the encoder without committing mOut. Clearing mFile prevents a second sf_close on the same
// handle.
void AudioWriter::Close() {
  if (mFile) sf_close(mFile);
  mFile = nullptr;
}

bool AudioWriter::Open(const std::string& path, int channels, double sampleRate, bool doublePrecision,
                       std::string& error) {
  Close();
  mPath = path;
  mLevels = LevelStats();
  mFrames = 0;
  const int format = FormatFor(path, doublePrecision);
  if (!format) {
    error = "unknown output format for " + path + " (use .wav, .flac, .aif or .aiff)";
    return false;
  }
  if (channels < 1 || channels > 2) {
    error = "only mono and stereo output is written";
    return false;
  }
  // Written as a negated range so that NaN is refused as well. The upper bound is the largest
  // 32-bit int, as the rate is cut to an int below: 44100.5 becomes 44100.
  if (!(sampleRate >= 1.0 && sampleRate <= 2147483647.0)) {
    error = "cannot write " + path + ": no valid sample rate";
    return false;
  }
  if (!mOut.Open(path, error)) return false;
  // WAV and AIFF headers are completed by going back to the start; FLAC
  // streams leave their length open where that is not possible.
  if (!mOut.Seekable() && (format & SF_FORMAT_TYPEMASK) != SF_FORMAT_FLAC) {
    mOut.Abandon();
    error = "cannot write " + path + " as WAV or AIFF: it cannot seek (a FIFO or pipe); use a .flac name";
    return false;
  }
  SF_VIRTUAL_IO io{FileLength, FileSeek, FileRead, FileWrite, FileTell};
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = static_cast<int>(sampleRate);
  info.format = format;
  // The callbacks get mOut's address as their user pointer, so mOut has to stay in place and open
  // until sf_close has run.
  mFile = sf_open_virtual(&io, SFM_WRITE, &info, &mOut);
  if (!mFile) {
    mOut.Abandon();
    error = "cannot write audio file " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  mChannels = static_cast<size_t>(channels);
  const int subtype = format & SF_FORMAT_SUBMASK;
  mSample = subtype == SF_FORMAT_PCM_24  ? Sample::kInt24
            : subtype == SF_FORMAT_DOUBLE ? Sample::kDouble
                                          : Sample::kFloat;
  return true;
}

bool AudioWriter::Write(const double* const* channels, size_t frames, std::string& error) {
  if (!mFile) {
    error = "no audio file is open for writing";
    return false;
  }
  if (frames == 0) return true;
  const size_t n = frames * mChannels;
  sf_count_t put = 0;
  switch (mSample) {
    case Sample::kFloat:
      mFloats.resize(n);
      for (size_t i = 0; i < frames; ++i)
        for (size_t c = 0; c < mChannels; ++c) {
          const float v = static_cast<float>(channels[c][i]);
          mFloats[i * mChannels + c] = v;
          // Levels are taken after rounding to float, so they describe the samples handed to the
          // encoder, not the input.
          mLevels.Add(static_cast<double>(v));
        }
      put = sf_writef_float(mFile, mFloats.data(), static_cast<sf_count_t>(frames));
      break;
    case Sample::kDouble:
      mDoubles.resize(n);
      for (size_t i = 0; i < frames; ++i)
        for (size_t c = 0; c < mChannels; ++c) {
          mDoubles[i * mChannels + c] = channels[c][i];
          mLevels.Add(channels[c][i]);
        }
      put = sf_writef_double(mFile, mDoubles.data(), static_cast<sf_count_t>(frames));
      break;
    case Sample::kInt24:
      mInts.resize(n);
      for (size_t i = 0; i < frames; ++i)
        for (size_t c = 0; c < mChannels; ++c) {
          const double x = channels[c][i];
          double q = 0.0;
          // NaN is stored as silence, because converting it to int would be undefined, but the
          // statistics still receive the NaN itself.
          if (std::isnan(x)) {
            mLevels.Add(x);
          } else {
            q = std::nearbyint(x * kInt24Scale);
            // Positive full scale is one step out of range: 1.0 gives 8388608 and is clipped to
            // 8388607, while -1.0 gives -8388608 and fits. Infinities are clipped here too.
            if (q > kInt24Scale - 1.0 || q < -kInt24Scale) {
              q = q > 0.0 ? kInt24Scale - 1.0 : -kInt24Scale;
              mLevels.AddClipped();
            }
            mLevels.Add(q / kInt24Scale);
          }
          // libsndfile takes integers left-justified in 32 bits.
          mInts[i * mChannels + c] = static_cast<int>(q) * 256;
        }
      put = sf_writef_int(mFile, mInts.data(), static_cast<sf_count_t>(frames));
      break;
  }
  if (put != static_cast<sf_count_t>(frames)) {
    // The message is built before Close because sf_strerror needs the open handle. Close precedes
    // Abandon since sf_close may still call back into mOut.
    error = mOut.Failure().empty() ? "cannot write all of " + mPath + ": " + sf_strerror(mFile) : mOut.Failure();
    Close();
    mOut.Abandon();
    return false;
  }
  mFrames += frames;
  return true;
}

bool AudioWriter::Commit(std::string& error) {
  if (!mFile) {
    error = "no audio file is open for writing";
    return false;
  }
  // Closing lets libsndfile flush and complete the header through the callbacks, so it must come
  // before mOut.Commit.
  const int closed = sf_close(mFile);
  mFile = nullptr;
  if (closed != 0) {
    mOut.Abandon();
    error = "cannot finish " + mPath + ": " + sf_error_number(closed);
    return false;
  }
  return mOut.Commit(error);
}

}  // namespace morvane::host
