#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::test {

// What the PNG header (IHDR) of a file says.
struct PngHeader {
  bool valid = false; // signature and IHDR chunk present
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
};

// Reads the signature and the IHDR chunk; `valid` is false for anything else.
PngHeader ReadPngHeader(const unsigned char* data, unsigned long size);

// An RGBA picture decoded with stb_image, with helpers to look at one frame
// of a vertical strip.
class DecodedStrip final {
public:
  // Decodes PNG bytes; Ok() is false when stb_image rejects them.
  DecodedStrip(const unsigned char* data, unsigned long size, int frames);

  bool Ok() const { return !mPixels.empty(); }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FrameHeight() const { return mFrames > 0 ? mHeight / mFrames : 0; }

  // Channel c (0 red .. 3 alpha) of pixel (x, y) of a frame, 0..255.
  int At(int frame, int x, int y, int c) const;

private:
  int mWidth = 0;
  int mHeight = 0;
  int mFrames = 0;
  std::vector<unsigned char> mPixels;
};

// Looks an entry up in the embedded table by its stored name (quotes included).
bool FindResource(const std::string& storedName, const unsigned char** data, unsigned long* size);

} // namespace morvane::test
