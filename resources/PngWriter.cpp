// PNG output through stb_image_write.
#include "PngWriter.h"

#include <stb/stb_image_write.h>

namespace morvane::art {

bool WriteRgbaPng(const std::string& path, int width, int height, const unsigned char* rgba) {
  // Strong zlib compression keeps the embedded strips small; the stb default is 8.
  stbi_write_png_compression_level = 9;
  return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

std::vector<unsigned char> EncodeRgbaPng(int width, int height, const unsigned char* rgba) {
  stbi_write_png_compression_level = 9;
  std::vector<unsigned char> out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(context)->insert(
        static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
  };
  if (stbi_write_png_to_func(append, &out, width, height, 4, rgba, width * 4) == 0) out.clear();
  return out;
}

} // namespace morvane::art
