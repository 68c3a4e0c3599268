#pragma once
// The state chunk as its byte layout defines it, built independently of the
// plug-in: int32 width, int32 height, float32 scale, then nine float64
// parameter values, all little-endian.

#include <cstdint>
#include <cstring>
#include <vector>

inline std::vector<uint8_t> ExpectedState(int32_t width, int32_t height, float scale,
                                          const std::vector<double>& values)
{
  std::vector<uint8_t> bytes;
  auto put = [&bytes](const void* value, size_t n) {
    const auto* p = static_cast<const uint8_t*>(value);
    bytes.insert(bytes.end(), p, p + n); // this machine is little-endian (x86-64)
  };
  put(&width, 4);
  put(&height, 4);
  put(&scale, 4);
  for (double v : values)
    put(&v, 8);
  return bytes;
}

// Parameter values of a new object: the defaults in ParamIndex order.
inline std::vector<double> DefaultValues() { return {2, 0, 0, 0, 100, 10, 2, 0, 1}; }

// Writes a double into a state at the parameter section's slot of index.
inline void PokeParameter(std::vector<uint8_t>& state, int index, double value)
{
  std::memcpy(state.data() + 12 + 8 * index, &value, 8);
}
