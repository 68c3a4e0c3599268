/*
 * Gives the resource tests three views of embedded pictures: lookup by stored name, the PNG
 * header, and decoded pixels by frame. FindResource yields the bytes; ReadPngHeader inspects them
 * without decoding, while DecodedStrip has stb_image expand them to RGBA and keeps a copy that At
 * indexes.
 */
#include "DecodedStrip.h"

#include <cstring>

#include <stb/stb_image.h>

#include "MorvaneResources.h"

namespace morvane::test {

namespace {
std::uint32_t BigEndian32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
} // namespace

PngHeader ReadPngHeader(const unsigned char* data, unsigned long size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  // valid starts false, so each early return below reports failure.
  PngHeader h;
  // Signature (8), chunk length (4), "IHDR" (4), then width, height, depth, type.
  if (data == nullptr || size < 8 + 8 + 13) return h;
  if (std::memcmp(data, kSignature, 8) != 0) return h;
  if (BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return h;
  h.valid = true;
  h.width = BigEndian32(data + 16);
  h.height = BigEndian32(data + 20);
  h.bitDepth = data[24];
  h.colourType = data[25];
  return h;
}

DecodedStrip::DecodedStrip(const unsigned char* data, unsigned long size, int frames)
    : mFrames(frames) {
  int channels = 0;
  // Asking for 4 channels makes each pixel four bytes whatever the file holds; channels receives
  // the file's own count.
  unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &mWidth, &mHeight,
                                                &channels, 4);
  if (pixels == nullptr) return;
  mPixels.assign(pixels, pixels + static_cast<std::size_t>(mWidth) *
                                      static_cast<std::size_t>(mHeight) * 4u);
  stbi_image_free(pixels);
}

int DecodedStrip::At(int frame, int x, int y, int c) const {
  // Frames are stacked top to bottom: with a frame height of 100, row 3 of frame 2 is picture row
  // 203. The caller keeps the indices inside the picture.
  const std::size_t row = static_cast<std::size_t>(frame * FrameHeight() + y);
  return mPixels[(row * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)) * 4u +
                 static_cast<std::size_t>(c)];
}

bool FindResource(const std::string& storedName, const unsigned char** data,
                  unsigned long* size) {
  for (int i = 0; i < MorvaneResourceCount(); ++i) {
    const char* name = nullptr;
    if (MorvaneResourceAt(i, &name, nullptr, nullptr, data, size) == 1 && storedName == name) {
      return true;
    }
  }
  return false;
}

} // namespace morvane::test
