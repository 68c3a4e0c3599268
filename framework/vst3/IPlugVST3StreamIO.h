#pragma once
// Reading and writing the host's state streams for the VST3 wrapper.
// State thread; allocates.

#include <cstdint>

#include "IByteChunk.h"
#include "vst3/Stream.h"

namespace iplug {

class IPlugVST3StreamIO final
{
public:
  IPlugVST3StreamIO() = delete;

  // Largest state read from a host stream; a stream that goes on past this is
  // cut there (our state is under a hundred bytes).
  static constexpr int kMaxStateBytes = 1 << 20;

  // Reads the stream from its current position in reads of 128 bytes until a
  // read delivers nothing, appending to chunk. False when a read reports
  // failure; chunk then holds the bytes delivered up to and with that read
  // (a failing read at the end is how some hosts' streams say "no more").
  [[nodiscard]] static bool ReadWhole(Steinberg::IBStream& stream, IByteChunk& chunk);
  // Writes all n bytes; false when the stream takes fewer or reports failure.
  static bool WriteAll(Steinberg::IBStream& stream, const void* data, int n);
  // Reads up to n bytes at the stream's position into data (missing bytes stay
  // 0). False when a read reports failure.
  static bool ReadUpTo(Steinberg::IBStream& stream, void* data, int n);
};

} // namespace iplug
