/*
 * Keeps pixels premultiplied in mData and converts them from and to straight alpha, rounding to
 * whole bytes in both directions.
 */
#include "PixelBuffer.h"

namespace iplug {

void PixelBuffer::Resize(int width, int height)
{
  mWidth = width > 0 ? width : 0;
  mHeight = height > 0 ? height : 0;
  mData.assign(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * 4, 0);
}

void PixelBuffer::AssignFromStraightRGBA(const uint8_t* rgba, int width, int height)
{
  Resize(width, height);
  const size_t n = static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
  for (size_t i = 0; i < n; ++i)
  {
    const unsigned a = rgba[i * 4 + 3];
    // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    for (size_t c = 0; c < 3; ++c)
      mData[i * 4 + c] = static_cast<uint8_t>((rgba[i * 4 + c] * a + 127) / 255);
    mData[i * 4 + 3] = static_cast<uint8_t>(a);
  }
}

std::vector<uint8_t> PixelBuffer::ToStraightRGBA() const
{
  std::vector<uint8_t> out(mData.size());
  const size_t n = mData.size() / 4;
  for (size_t i = 0; i < n; ++i)
  {
    const unsigned a = mData[i * 4 + 3];
    for (size_t c = 0; c < 3; ++c)
    {
      // Alpha 0 has no colour to recover and gives 0. Value 100 at alpha 128 gives (25500 + 64) /
      // 128 = 199, so a round trip can lose a little.
      const unsigned v = a ? (mData[i * 4 + c] * 255u + a / 2) / a : 0u;
      out[i * 4 + c] = static_cast<uint8_t>(v > 255u ? 255u : v);
    }
    out[i * 4 + 3] = static_cast<uint8_t>(a);
  }
  return out;
}

} // namespace iplug
