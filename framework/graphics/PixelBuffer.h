#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace iplug {

// A block of RGBA pixels, 8 bits per channel, premultiplied alpha, rows
// stored top to bottom without padding. Used for the editor's back buffer
// and for decoded bitmaps.
class PixelBuffer final
{
public:
  PixelBuffer() = default;
  PixelBuffer(int width, int height) { Resize(width, height); }

  // Sets the size and clears every pixel to transparent black. Negative
  // sizes count as 0.
  void Resize(int width, int height);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  bool Empty() const { return mWidth <= 0 || mHeight <= 0; }

  uint8_t* Row(int y) { return mData.data() + static_cast<size_t>(y) * static_cast<size_t>(mWidth) * 4; }
  const uint8_t* Row(int y) const { return mData.data() + static_cast<size_t>(y) * static_cast<size_t>(mWidth) * 4; }
  uint8_t* Data() { return mData.data(); }
  const uint8_t* Data() const { return mData.data(); }
  size_t SizeInBytes() const { return mData.size(); }

  // Converts a straight-alpha RGBA block into this buffer's premultiplied form.
  void AssignFromStraightRGBA(const uint8_t* rgba, int width, int height);

  // Copies this buffer into straight-alpha RGBA (for PNG files).
  std::vector<uint8_t> ToStraightRGBA() const;

private:
  int mWidth = 0;
  int mHeight = 0;
  std::vector<uint8_t> mData;
};

} // namespace iplug
