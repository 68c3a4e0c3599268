// PNG output through stb_image_write.
#include "PngWriter.h"

#include <stb/stb_image_write.h>

namespace morvane::art {

bool WriteRgbaPng(const std::string& path, int width, int height, const unsigned char* rgba) {
  // Strong zlib compression keeps the embedded strips small; the stb default is 8.
  stbi_write_png_compression_level = 9;
  return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

} // namespace morvane::art
