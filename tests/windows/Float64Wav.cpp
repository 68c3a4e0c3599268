/*
 * Writes and reads 64-bit float WAV files through a byte buffer that holds the whole file. Write
 * builds the header field by field with the Put helpers, then appends the interleaved samples.
 * Read walks the chunks with the Get helpers, remembers the format and where the samples lie, and
 * fills the output only once everything has been checked. Samples are copied as raw bytes in both
 * directions, so each value keeps its exact bits.
 */
#include "Float64Wav.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace morvane::wintest {

namespace {

constexpr uint16_t kIeeeFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order.
void Put16(std::vector<unsigned char>& b, uint16_t v)
{
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& b, uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

uint32_t Get32(const unsigned char* p)
{
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint16_t Get16(const unsigned char* p)
{
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

bool Float64Wav::Write(const std::string& path, const host::AudioData& data, std::string& error)
{
  const size_t channels = data.channels.size();
  const size_t frames = data.Frames();
  if (channels == 0 || channels > 2)
  {
    error = "only mono and stereo audio is written";
    return false;
  }
  const uint64_t payload = static_cast<uint64_t>(frames) * channels * 8;
  // The RIFF size field has 32 bits and counts 36 bytes besides the samples. This limit leaves
  // room for them, so the casts below cannot overflow.
  if (payload > 0xFFFFFF00u)
  {
    error = "audio too long for a WAV file";
    return false;
  }
  std::vector<unsigned char> b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // Counts everything after this field: the WAVE tag, the fmt header and body, the data header and
  // the samples. For 100 stereo frames that is 36 + 1600 = 1636.
  Put32(b, static_cast<uint32_t>(4 + 8 + 16 + 8 + payload));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, kIeeeFloat);
  Put16(b, static_cast<uint16_t>(channels));
  const auto rate = static_cast<uint32_t>(data.sampleRate);
  Put32(b, rate);
  // Bytes per second, then bytes per frame: stereo at 48000 gives 768000 and 16.
  Put32(b, rate * static_cast<uint32_t>(channels) * 8);
  Put16(b, static_cast<uint16_t>(channels * 8));
  Put16(b, 64);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, static_cast<uint32_t>(payload));
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < channels; ++c)
    {
      unsigned char bytes[8];
      std::memcpy(bytes, &data.channels[c][i], 8); // little-endian hosts only (x86-64)
      b.insert(b.end(), bytes, bytes + 8);
    }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!out)
  {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool Float64Wav::Read(const std::string& path, host::AudioData& out, std::string& error)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
  {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 || std::memcmp(f.data() + 8, "WAVE", 4) != 0)
  {
    error = path + " is not a WAV file";
    return false;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* samples = nullptr;
  size_t sampleBytes = 0;
  // Starts after the 12-byte RIFF header and needs 8 bytes for each chunk header.
  for (size_t at = 12; at + 8 <= f.size();)
  {
    const uint32_t size = Get32(&f[at + 4]);
    // Subtracting is safe from wrapping because the loop condition guarantees at + 8 <= f.size().
    if (size > f.size() - at - 8)
    {
      error = path + ": chunk runs past the end of the file";
      return false;
    }
    const unsigned char* body = &f[at + 8];
    if (std::memcmp(&f[at], "fmt ", 4) == 0 && size >= 16)
    {
      format = Get16(body);
      channels = Get16(body + 2);
      rate = Get32(body + 4);
      bits = Get16(body + 14);
      if (format == kExtensible && size >= 26)
        format = Get16(body + 24); // the sub-format GUID starts with the format tag
    }
    else if (std::memcmp(&f[at], "data", 4) == 0)
    {
      samples = body;
      sampleBytes = size;
    }
    // Chunks are padded to an even length: a chunk of 5 bytes at 12 puts the next one at 26.
    at += 8 + size + (size & 1);
  }
  // Checked only after the walk, so the fmt and data chunks may come in either order.
  if (format != kIeeeFloat || bits != 64 || channels < 1 || channels > 2 || !samples)
  {
    error = path + " is not a mono or stereo 64-bit float WAV file";
    return false;
  }
  // The division drops an incomplete frame at the end.
  const size_t frames = sampleBytes / (8u * channels);
  out.sampleRate = rate;
  out.channels.assign(channels, std::vector<double>(frames));
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < channels; ++c)
      std::memcpy(&out.channels[c][i], samples + (i * channels + c) * 8, 8);
  return true;
}

} // namespace morvane::wintest
