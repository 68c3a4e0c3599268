#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "PixelBuffer.h"

namespace iplug {

// The encoded picture of one embedded PNG resource, decoded on first use.
// Loading a bitmap only reads the header (its size is known at once); the
// pixels are decoded when the bitmap is first drawn, so an editor that is
// opened and closed without drawing does no decoding. UI thread only.
class BitmapSource final
{
public:
  // Returns null when the bytes are not a readable PNG. The bytes must stay
  // valid for the source's life (embedded resources live with the module).
  static std::shared_ptr<BitmapSource> Create(const uint8_t* data, size_t size);

  BitmapSource(const BitmapSource&) = delete;
  BitmapSource& operator=(const BitmapSource&) = delete;

  int PixelWidth() const { return mWidth; }
  int PixelHeight() const { return mHeight; }

  // The decoded pixels, or null when decoding fails.
  const PixelBuffer* Pixels() const;

private:
  BitmapSource(const uint8_t* data, size_t size, int width, int height);

  const uint8_t* mData;
  size_t mSize;
  int mWidth;
  int mHeight;
  mutable bool mDecodeTried = false;
  mutable std::unique_ptr<PixelBuffer> mPixels;
};

} // namespace iplug
