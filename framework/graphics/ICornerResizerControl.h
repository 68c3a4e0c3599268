#pragma once

#include "IColor.h"
#include "IControl.h"

namespace iplug {

// The resize handle in the editor's bottom-right corner: a square whose side
// is size / draw scale units, so it stays `size` pixels wide at display scale
// 1 at every draw scale. Hovering shows the diagonal sizing cursor. In the
// scale mode, dragging changes only the draw scale: the new scale is the
// scale at mouse-down times the smaller of the pointer's horizontal and
// vertical growth, measured from the window's top-left corner.
class ICornerResizerControl final : public IControl
{
public:
  ICornerResizerControl(const IRECT& graphicsBounds, float size, const IColor& color = IColor(10, 0, 0, 0),
                        const IColor& mouseOverColor = COLOR_BLACK, const IColor& dragColor = COLOR_BLACK);

  // UI thread.
  void Draw(IDrawContext& ctx) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;
  // UI thread: follows the editor's bounds and draw scale.
  void OnRescale() override;

  bool IsDragging() const { return mDragging; }
  const IColor& GetCurrentColor() const;

private:
  float mSize;
  IColor mColor;
  IColor mMouseOverColor;
  IColor mDragColor;
  bool mDragging = false;
  float mDownX = 0.f; // pointer at mouse-down, in pixels at display scale 1
  float mDownY = 0.f;
  float mDownScale = 1.f;
};

} // namespace iplug
