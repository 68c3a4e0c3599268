#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "PixelBuffer.h"

namespace iplug {

// PNG reading (stb_image) and writing (stb_image_write). Input bytes are
// untrusted: a malformed file gives false, never a crash.
class PNGCodec final
{
public:
  PNGCodec() = delete;

  // Reads only the header: the picture's size in pixels.
  static bool ReadInfo(const uint8_t* data, size_t size, int& width, int& height);

  // Decodes into premultiplied RGBA.
  static bool Decode(const uint8_t* data, size_t size, PixelBuffer& out);

  // Decodes a file from disk (tests and the command-line host).
  static bool DecodeFile(const std::string& path, PixelBuffer& out);

  // Writes the buffer as an 8-bit RGBA PNG (colour type 6).
  static bool WriteFile(const std::string& path, const PixelBuffer& pixels);
};

} // namespace iplug
