/*
 * Holds a pointer to encoded PNG bytes with the size from their header, and decodes the pixels on
 * first request, keeping the result for later calls.
 */
#include "BitmapSource.h"

#include "PNGCodec.h"

namespace iplug {

std::shared_ptr<BitmapSource> BitmapSource::Create(const uint8_t* data, size_t size)
{
  int w = 0, h = 0;
  if (!PNGCodec::ReadInfo(data, size, w, h))
    return nullptr;
  return std::shared_ptr<BitmapSource>(new BitmapSource(data, size, w, h));
}

BitmapSource::BitmapSource(const uint8_t* data, size_t size, int width, int height)
  : mData(data), mSize(size), mWidth(width), mHeight(height)
{
}

const PixelBuffer* BitmapSource::Pixels() const
{
  if (!mDecodeTried)
  {
    // Set before decoding, so a failed picture is not decoded again.
    mDecodeTried = true;
    auto pixels = std::make_unique<PixelBuffer>();
    if (PNGCodec::Decode(mData, mSize, *pixels) && pixels->Width() == mWidth && pixels->Height() == mHeight)
      mPixels = std::move(pixels);
  }
  return mPixels.get();
}

} // namespace iplug
