#pragma once

#include <cstdint>

#include "IColor.h"
#include "IRECT.h"
#include "PixelBuffer.h"

namespace iplug {

// Draws into a PixelBuffer in device pixels, composited "source over" in
// premultiplied alpha and limited to a clip rectangle. Positions may be
// fractional: pixels that a shape covers only in part take that fraction of
// its colour, so edges stay smooth at any scale.
//
// Bitmaps are resampled per axis: when a source pixel maps to less than one
// device pixel the device pixel averages the source pixels its footprint
// covers (box filter, weighted by overlap), otherwise it interpolates
// bilinearly. 2x artwork therefore stays clean from 0.3x (draw scale 0.6 on
// a 1x display) to 2.4x (draw scale 2.4 on a 2x display).
class SoftwareRenderer final
{
public:
  explicit SoftwareRenderer(PixelBuffer& target);

  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  // The clip is intersected with the target's bounds and rounded outward to
  // whole pixels.
  void SetClip(const IRECT& clipPx);
  const IRECT& GetClip() const { return mClip; }

  // Replaces every pixel inside the clip with the colour (no blending).
  void Clear(const IColor& color);

  void FillRect(const IRECT& rectPx, const IColor& color);

  // A triangle, its corners in pixels; edges antialiased by 4 x 4 supersampling.
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3);

  // An outline of the given thickness drawn inside the rectangle.
  void DrawRectFrame(const IRECT& rectPx, const IColor& color, float thicknessPx);

  // Draws the source pixels (srcX, srcY, srcW, srcH) of a premultiplied
  // bitmap stretched over destPx. Regions outside the source are ignored.
  void DrawBitmapRegion(const PixelBuffer& src, int srcX, int srcY, int srcW, int srcH, const IRECT& destPx);

  // Composites a premultiplied picture with its top-left pixel at (x, y),
  // pixel for pixel (no scaling).
  void DrawPixels(const PixelBuffer& src, int x, int y);

  // Blends an 8-bit coverage mask (e.g. a rasterised glyph) in the colour,
  // its top-left pixel at (x, y).
  void DrawCoverageMask(const uint8_t* mask, int w, int h, int stride, int x, int y, const IColor& color);

private:
  void BlendPixel(uint8_t* px, float r, float g, float b, float a);

  PixelBuffer& mTarget;
  IRECT mClip;
};

} // namespace iplug
