#pragma once

#include "IBitmapBase.h"
#include "IControl.h"

namespace iplug {

// Shows one frame of a bitmap strip chosen by its value; takes no input.
// Used for the background (no parameter) and the meter needle.
class IBitmapControl final : public IControl, public IBitmapBase
{
public:
  IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);
  IBitmapControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx = kNoParameter);

  // UI thread.
  void Draw(IDrawContext& ctx) override;

  // UI thread: only a change of frame shows.
  bool ValueChangeShows(double before, double after, int valIdx) const override
  {
    return valIdx != 0 || FrameForValue(before, mBitmap.N()) != FrameForValue(after, mBitmap.N());
  }

  int GetFrameIndex() const { return FrameForValue(GetValue(), mBitmap.N()); }
};

} // namespace iplug
