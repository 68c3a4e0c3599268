/*
 * Maps a normalized value to a frame of the strip and composites that frame, centred, into the
 * renderer's buffer. The frame is resampled into a cached buffer and reused until the frame index
 * or its destination changes. A missing picture, or frames less than a pixel in size, draw
 * nothing.
 */
#include "IBitmapBase.h"

#include <cmath>

#include "IControl.h"
#include "SoftwareRenderer.h"

namespace iplug {

int IBitmapBase::FrameForValue(double value, int nFrames)
{
  // The negated test also sends NaN to frame 0.
  if (nFrames <= 1 || !(value > 0.0))
    return 0;
  // Rounds to the nearest frame: of 5 frames, 0.6 gives 2.9 and so frame 2, while 0.7 gives 3.3
  // and so frame 3.
  const double k = value * static_cast<double>(nFrames - 1) + 0.5;
  // Comparing before the cast keeps a huge value from overflowing int.
  if (k >= static_cast<double>(nFrames - 1))
    return nFrames - 1;
  return static_cast<int>(k);
}

IRECT IBitmapBase::FrameRECT(float x, float y, const IBitmap& bitmap)
{
  return IRECT(x, y, x + static_cast<float>(bitmap.FW()), y + static_cast<float>(bitmap.FH()));
}

void IBitmapBase::DrawBitmapFrame(IDrawContext& ctx, const IRECT& rect, double value) const
{
  const BitmapSource* source = mBitmap.GetSource();
  if (!source || mBitmap.N() < 1)
    return;
  const PixelBuffer* pixels = source->Pixels();
  if (!pixels)
    return;
  const int n = mBitmap.N();
  const int k = FrameForValue(value, n);
  const bool horizontal = mBitmap.GetFramesAreHorizontal();
  const int framePxW = horizontal ? pixels->Width() / n : pixels->Width();
  const int framePxH = horizontal ? pixels->Height() : pixels->Height() / n;
  if (framePxW <= 0 || framePxH <= 0)
    return;
  const int srcX = horizontal ? k * framePxW : 0;
  const int srcY = horizontal ? 0 : k * framePxH;

  const float fw = static_cast<float>(framePxW) / static_cast<float>(mBitmap.GetScale());
  const float fh = static_cast<float>(framePxH) / static_cast<float>(mBitmap.GetScale());
  const float left = rect.MW() - 0.5f * fw;
  const float top = rect.MH() - 0.5f * fh;
  const IRECT dest = IRECT(left, top, left + fw, top + fh).GetScaled(ctx.pixelsPerUnit);
  // The cached index starts at -1, which no frame has, so the first draw builds the buffer.
  if (mScaled.frame != k || mScaled.destPx != dest)
  {
    const IRECT aligned = dest.GetPixelAligned();
    mScaled.frame = k;
    mScaled.destPx = dest;
    mScaled.x = static_cast<int>(aligned.L);
    mScaled.y = static_cast<int>(aligned.T);
    mScaled.pixels.Resize(static_cast<int>(aligned.W()), static_cast<int>(aligned.H()));
    SoftwareRenderer scaler(mScaled.pixels);
    // Drawing relative to the aligned corner keeps the fractional offset: a left edge of 10.25 in
    // a buffer placed at 10 starts at 0.25.
    scaler.DrawBitmapRegion(*pixels, srcX, srcY, framePxW, framePxH,
                            IRECT(dest.L - aligned.L, dest.T - aligned.T, dest.R - aligned.L, dest.B - aligned.T));
  }
  ctx.renderer.DrawPixels(mScaled.pixels, mScaled.x, mScaled.y);
}

} // namespace iplug
