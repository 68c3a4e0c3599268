/*
 * Draws the resize triangle and turns a drag into a new draw scale. Mouse-down records the pointer
 * and the scale, each drag measures growth against that record and calls IGraphics::Resize, and
 * the OnRescale that follows a change puts the handle back in the corner. Pointer positions are
 * held as pixels at display scale 1, because the size of a unit changes during the drag.
 */
#include "ICornerResizerControl.h"

#include <algorithm>

#include "IGraphics.h"
#include "SoftwareRenderer.h"

namespace iplug {

ICornerResizerControl::ICornerResizerControl(const IRECT& graphicsBounds, float size, const IColor& color,
                                             const IColor& mouseOverColor, const IColor& dragColor)
  : IControl(IRECT(graphicsBounds.R - size, graphicsBounds.B - size, graphicsBounds.R, graphicsBounds.B))
  , mSize(size)
  , mColor(color)
  , mMouseOverColor(mouseOverColor)
  , mDragColor(dragColor)
{
}

const IColor& ICornerResizerControl::GetCurrentColor() const
{
  if (mDragging)
    return mDragColor;
  return mMouseIsOver ? mMouseOverColor : mColor;
}

void ICornerResizerControl::OnRescale()
{
  IGraphics* ui = GetUI();
  if (!ui)
    return;
  const IRECT b = ui->GetBounds();
  // Dividing cancels the draw scale: a size of 20 at scale 2 gives 10 units, which is again 20
  // pixels.
  const float side = mSize / ui->GetDrawScale();
  SetRECT(IRECT(b.R - side, b.B - side, b.R, b.B));
  SetDirty();
}

void ICornerResizerControl::Draw(IDrawContext& ctx)
{
  const IRECT r = mRECT.GetScaled(ctx.pixelsPerUnit);
  ctx.renderer.FillTriangle(GetCurrentColor(), r.L, r.B, r.R, r.T, r.R, r.B);
}

void ICornerResizerControl::OnMouseDown(float x, float y, const IMouseMod&)
{
  IGraphics* ui = GetUI();
  if (!ui)
    return;
  mDownScale = ui->GetDrawScale();
  mDownX = x * mDownScale;
  mDownY = y * mDownScale;
  // Both coordinates must be above zero because OnMouseDrag divides by them.
  mDragging = mDownX > 0.f && mDownY > 0.f;
  SetDirty();
}

void ICornerResizerControl::OnMouseUp(float, float, const IMouseMod&)
{
  mDragging = false;
  SetDirty();
}

void ICornerResizerControl::OnMouseDrag(float x, float y, float, float, const IMouseMod&)
{
  IGraphics* ui = GetUI();
  if (!ui || !mDragging)
    return;
  // An earlier drag event may have changed the scale, so the conversion needs the current one, not
  // mDownScale.
  const float scale = ui->GetDrawScale();
  const float growX = x * scale / mDownX;
  const float growY = y * scale / mDownY;
  // Grabbed at (400, 300) at scale 1 and moved to pixel (600, 390), growth is 1.5 and 1.3, so the
  // scale becomes 1.3.
  ui->Resize(ui->Width(), ui->Height(), mDownScale * std::min(growX, growY));
}

void ICornerResizerControl::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  IControl::OnMouseOver(x, y, mod);
  if (IGraphics* ui = GetUI())
    ui->SetMouseCursor(ECursor::SIZENWSE);
}

void ICornerResizerControl::OnMouseOut()
{
  IControl::OnMouseOut();
  if (IGraphics* ui = GetUI())
    ui->SetMouseCursor(ECursor::ARROW);
}

} // namespace iplug
