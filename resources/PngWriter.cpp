// PNG output through stb_image_write, compiled here once for the generator.
// The third-party code does not follow our warning set, so its warnings are
// switched off around the include only.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "PngWriter.h"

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
