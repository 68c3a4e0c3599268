#include "IPlugVST3StreamIO.h"

#include <cstring>

namespace iplug {

using namespace Steinberg;

bool IPlugVST3StreamIO::ReadWhole(IBStream& stream, IByteChunk& chunk)
{
  char buffer[128];
  while (chunk.Size() < kMaxStateBytes)
  {
    int32 got = 0;
    const bool ok = stream.read(buffer, static_cast<int32>(sizeof buffer), &got) == kResultOk;
    // A stream that claims more than it was asked for is not trusted past the buffer.
    if (got > 0)
      chunk.PutBytes(buffer, got < static_cast<int32>(sizeof buffer) ? got : static_cast<int32>(sizeof buffer));
    if (!ok)
      return false;
    if (got <= 0)
      break;
  }
  return true;
}

bool IPlugVST3StreamIO::WriteAll(IBStream& stream, const void* data, int n)
{
  if (n <= 0)
    return true;
  int32 written = 0;
  if (stream.write(const_cast<void*>(data), n, &written) != kResultOk)
    return false;
  return written == n;
}

bool IPlugVST3StreamIO::ReadUpTo(IBStream& stream, void* data, int n)
{
  std::memset(data, 0, static_cast<size_t>(n));
  int32 got = 0;
  if (stream.read(data, n, &got) != kResultOk)
    return false;
  if (got < 0 || got > n)  // a nonsense count: nothing read is certain
    std::memset(data, 0, static_cast<size_t>(n));
  else if (got < n)  // missing bytes count as 0
    std::memset(static_cast<char*>(data) + got, 0, static_cast<size_t>(n - got));
  return true;
}

} // namespace iplug
