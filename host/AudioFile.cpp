/*
 * Moves whole files between disk and AudioData. Read drains an AudioReader block by block and
 * appends to one vector per channel, while Write hands the planar data to an AudioWriter in a
 * single call and then commits it. Both pass on the error text of the reader or writer.
 */
#include "AudioFile.h"

#include "AudioReader.h"
#include "AudioWriter.h"

namespace morvane::host {

bool AudioFile::IsWritableName(const std::string& path) { return AudioWriter::FormatFor(path, false) != 0; }

bool AudioFile::Read(const std::string& path, AudioData& out, std::string& error) {
  AudioReader reader;
  if (!reader.Open(path, error)) return false;
  constexpr size_t kBlockFrames = 65536;
  const size_t nch = static_cast<size_t>(reader.Channels());
  out.sampleRate = reader.SampleRate();
  // Drops what the caller's AudioData held. A read that fails later leaves the frames appended so
  // far in out.
  out.channels.assign(nch, std::vector<double>());
  std::vector<std::vector<double>> block(nch, std::vector<double>(kBlockFrames));
  std::vector<double*> pointers(nch);
  for (size_t c = 0; c < nch; ++c) pointers[c] = block[c].data();
  for (;;) {
    size_t got = 0;
    if (!reader.Read(pointers.data(), kBlockFrames, got, error)) return false;
    // Zero frames without an error means a complete end, since the reader reports a premature one
    // as failure.
    if (got == 0) return true;
    for (size_t c = 0; c < nch; ++c)
      out.channels[c].insert(out.channels[c].end(), block[c].begin(),
                             block[c].begin() + static_cast<std::ptrdiff_t>(got));
  }
}

bool AudioFile::Write(const std::string& path, const AudioData& data, bool doublePrecision, std::string& error) {
  if (data.channels.empty() || data.channels.size() > 2) {
    error = "only mono and stereo output is written";
    return false;
  }
  AudioWriter writer;
  if (!writer.Open(path, static_cast<int>(data.channels.size()), data.sampleRate, doublePrecision, error))
    return false;
  std::vector<const double*> pointers;
  for (const auto& ch : data.channels) pointers.push_back(ch.data());
  if (!writer.Write(pointers.data(), data.Frames(), error)) return false;
  // Success depends on this step too: closing the encoder can still fail after the samples were
  // accepted.
  return writer.Commit(error);
}

}  // namespace morvane::host
