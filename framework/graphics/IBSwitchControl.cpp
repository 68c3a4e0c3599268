/*
 * Passes the strip's frame count to the switch base and draws the frame that the current value
 * selects.
 */
#include "IBSwitchControl.h"

namespace iplug {

IBSwitchControl::IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx)
  : ISwitchControlBase(FrameRECT(x, y, bitmap), paramIdx, nullptr, bitmap.N()), IBitmapBase(bitmap)
{
}

void IBSwitchControl::Draw(IDrawContext& ctx)
{
  DrawBitmapFrame(ctx, mRECT, GetValue());
}

} // namespace iplug
