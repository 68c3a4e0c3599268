#pragma once

#include "IBitmap.h"
#include "PixelBuffer.h"
#include "IRECT.h"

namespace iplug {

struct IDrawContext;

// The bitmap half of the bitmap controls: a strip of N frames of which the
// control's normalized value v selects frame k = int(v * (N - 1) + 0.5),
// clamped to 0 .. N - 1 and counted from 0 at the top (or left).
class IBitmapBase
{
public:
  explicit IBitmapBase(const IBitmap& bitmap) : mBitmap(bitmap) {}
  virtual ~IBitmapBase() = default;

  IBitmapBase(const IBitmapBase&) = delete;
  IBitmapBase& operator=(const IBitmapBase&) = delete;

  static int FrameForValue(double value, int nFrames);

  const IBitmap& GetBitmap() const { return mBitmap; }

  // The control's rectangle for a bitmap placed at (x, y) in units: one frame's size.
  static IRECT FrameRECT(float x, float y, const IBitmap& bitmap);

protected:
  // Draws frame FrameForValue(value) centred in rect (units).
  void DrawBitmapFrame(IDrawContext& ctx, const IRECT& rect, double value) const;

  IBitmap mBitmap;

private:
  // The last frame drawn, already resampled to its place in device pixels:
  // redrawing the same frame at the same place (the background under a
  // moving needle, say) is a plain composite. Rebuilt when the frame or the
  // place changes.
  struct ScaledFrame
  {
    int frame = -1;
    IRECT destPx;
    int x = 0;
    int y = 0;
    PixelBuffer pixels;
  };
  mutable ScaledFrame mScaled;
};

} // namespace iplug
