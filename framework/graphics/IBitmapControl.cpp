/*
 * Draws the frame its value selects, in a frame-sized or given rectangle; ignoring the mouse lets
 * hit tests pass to the controls beneath.
 */
#include "IBitmapControl.h"

namespace iplug {

IBitmapControl::IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx)
  : IBitmapControl(FrameRECT(x, y, bitmap), bitmap, paramIdx)
{
}

IBitmapControl::IBitmapControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx)
  : IControl(bounds, paramIdx), IBitmapBase(bitmap)
{
  mIgnoreMouse = true;
}

void IBitmapControl::Draw(IDrawContext& ctx)
{
  DrawBitmapFrame(ctx, mRECT, GetValue());
}

} // namespace iplug
