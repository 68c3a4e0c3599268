#pragma once
// Basic framework types shared by every layer above the engine.

#include <cstdint>

namespace iplug {

// Audio samples travel through the plug-in as 64-bit floating point.
using sample = double;

// Where a parameter change came from, as delivered to OnParamChange.
enum EParamSource { kReset, kHost, kPresetRecall, kUI, kDelegate, kUnknown };

enum EIPlugPluginType { kEffect = 0, kInstrument = 1, kMIDIEffect = 2 };

// Four-character code: the first character in the most significant byte.
constexpr int MakeFourCC(char a, char b, char c, char d)
{
  return static_cast<int>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                          (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                          (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                          static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

// Sample rate every processor starts with, before a host sets one (Hz).
constexpr double kDefaultSampleRate = 44100.0;
// Frames the processor's own buffers hold until a larger block size is set.
constexpr int kDefaultBlockSize = 1024;

} // namespace iplug
