#pragma once

#include <string>
#include <vector>

namespace morvane::art {

// Writes width x height 8-bit RGBA pixels (rows top first, no padding) as a
// PNG with colour type 6. Returns false when the file cannot be written.
[[nodiscard]] bool WriteRgbaPng(const std::string& path, int width, int height,
                                const unsigned char* rgba);

// The same PNG in memory; empty when encoding fails.
std::vector<unsigned char> EncodeRgbaPng(int width, int height, const unsigned char* rgba);

} // namespace morvane::art
