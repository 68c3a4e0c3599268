#pragma once

#include <memory>
#include <string>

#include "BitmapSource.h"

namespace iplug {

// A loaded bitmap: a strip of equal frames cut from one picture, with the
// picture's resolution scale (2 for the double-resolution artwork). Sizes in
// units are the pixel sizes divided by the scale. Copies share the picture.
// A default-constructed bitmap is the empty bitmap: no frames, no size.
class IBitmap final
{
public:
  IBitmap() = default;
  IBitmap(std::shared_ptr<const BitmapSource> source, int scale, int nFrames, bool framesAreHorizontal,
          std::string name);

  bool IsValid() const { return mSource != nullptr; }

  // The whole strip in units.
  int W() const { return mSource ? mSource->PixelWidth() / mScale : 0; }
  int H() const { return mSource ? mSource->PixelHeight() / mScale : 0; }
  // One frame in units (integer division of the strip).
  int FW() const { return mSource && mFramesAreHorizontal ? W() / mNFrames : W(); }
  int FH() const { return mSource && !mFramesAreHorizontal ? H() / mNFrames : H(); }
  int N() const { return mSource ? mNFrames : 0; }
  int GetScale() const { return mScale; }
  bool GetFramesAreHorizontal() const { return mFramesAreHorizontal; }
  const std::string& GetName() const { return mName; }
  const BitmapSource* GetSource() const { return mSource.get(); }

private:
  std::shared_ptr<const BitmapSource> mSource;
  int mScale = 1;
  int mNFrames = 1;
  bool mFramesAreHorizontal = false;
  std::string mName;
};

} // namespace iplug
