#pragma once

#include "IBitmapBase.h"
#include "IKnobControlBase.h"

namespace iplug {

// A knob drawn from a bitmap strip: the value selects the frame.
class IBKnobControl final : public IKnobControlBase, public IBitmapBase
{
public:
  IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx, EDirection direction = EDirection::Vertical,
                double gearing = DEFAULT_GEARING);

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
