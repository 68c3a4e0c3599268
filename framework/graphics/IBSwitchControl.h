#pragma once

#include "IBitmapBase.h"
#include "ISwitchControlBase.h"

namespace iplug {

// A switch drawn from a bitmap strip with one frame per state.
class IBSwitchControl final : public ISwitchControlBase, public IBitmapBase
{
public:
  IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);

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
