/*
 * Stores the shared picture and its layout, raising a scale or frame count below 1 to 1 so the
 * size getters never divide by zero.
 */
#include "IBitmap.h"

#include <utility>

namespace iplug {

IBitmap::IBitmap(std::shared_ptr<const BitmapSource> source, int scale, int nFrames, bool framesAreHorizontal,
                 std::string name)
  : mSource(std::move(source))
  , mScale(scale > 0 ? scale : 1)
  , mNFrames(nFrames > 0 ? nFrames : 1)
  , mFramesAreHorizontal(framesAreHorizontal)
  , mName(std::move(name))
{
}

} // namespace iplug
