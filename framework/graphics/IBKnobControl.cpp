/*
 * Joins the knob base to the bitmap drawing: the rectangle is one frame in size, and the value
 * picks the frame.
 */
#include "IBKnobControl.h"

namespace iplug {

IBKnobControl::IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx, EDirection direction,
                             double gearing)
  : IKnobControlBase(FrameRECT(x, y, bitmap), paramIdx, direction, gearing), IBitmapBase(bitmap)
{
}

void IBKnobControl::Draw(IDrawContext& ctx)
{
  DrawBitmapFrame(ctx, mRECT, GetValue());
}

} // namespace iplug
