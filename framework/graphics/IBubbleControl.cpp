/*
 * Measures a line of text, places a box for it near the control being edited and draws both.
 * ShowBubble works in units and stores the caller, text and rectangle that HideBubble and Draw use
 * later; Draw scales them to device pixels. Without a graphics object or a loaded font the box
 * still appears, but without text.
 */
#include "IBubbleControl.h"

#include <algorithm>

#include "IGraphics.h"
#include "SoftwareRenderer.h"
#include "TrueTypeFont.h"

namespace iplug {

IBubbleControl::IBubbleControl(const IText& text, const IColor& fill, const IColor& frame)
  : IControl(IRECT()), mTextStyle(text), mFillColor(fill), mFrameColor(frame)
{
  mIgnoreMouse = true;
  Hide(true);
}

void IBubbleControl::ShowBubble(IControl* caller, float x, float y, const std::string& text, float minW, float minH)
{
  mCaller = caller;
  mText = text;
  mAnchorX = x;
  mAnchorY = y;

  // Measure in units: the font's pixel metrics at one pixel per unit.
  float textW = 0.f, textH = mTextStyle.mSize;
  if (IGraphics* ui = GetUI())
    if (const TrueTypeFont* font = ui->GetFont(mTextStyle.mFont))
    {
      textW = font->MeasureText(text, mTextStyle.mSize);
      textH = font->Ascent(mTextStyle.mSize) + font->Descent(mTextStyle.mSize);
    }
  const float w = std::max(minW, textW + 2.f * kPadding);
  const float h = std::max(minH, textH + 2.f * kPadding);

  // The bottom edge sits kArrowSize above the anchor: y = 100 and h = 20 give a box from 75 to 95.
  IRECT r(x - 0.5f * w, y - kArrowSize - h, x + 0.5f * w, y - kArrowSize);
  if (IGraphics* ui = GetUI())
  {
    const IRECT bounds = ui->GetBounds();
    if (r.T < bounds.T && caller)
    {
      const float below = caller->GetRECT().B + kArrowSize;
      r = IRECT(r.L, below, r.R, below + h);
    }
    // Moves the box without changing its size: a left edge at -10 in bounds that start at 0 gives
    // dx = 10.
    const float dx = r.L < bounds.L ? bounds.L - r.L : (r.R > bounds.R ? bounds.R - r.R : 0.f);
    const float dy = r.T < bounds.T ? bounds.T - r.T : (r.B > bounds.B ? bounds.B - r.B : 0.f);
    r = IRECT(r.L + dx, r.T + dy, r.R + dx, r.B + dy);
  }
  mRECT = r;
  Hide(false);
  // Hide marks the control dirty only when visibility changes, so new text in a bubble already
  // shown needs this call.
  SetDirty();
}

void IBubbleControl::HideBubble(IControl* caller)
{
  if (IsHidden() || (caller && caller != mCaller))
    return;
  mCaller = nullptr;
  Hide(true);
}

void IBubbleControl::Draw(IDrawContext& ctx)
{
  const float s = ctx.pixelsPerUnit;
  const IRECT box = mRECT.GetScaled(s);
  ctx.renderer.FillRect(box, mFillColor);
  ctx.renderer.DrawRectFrame(box, mFrameColor, std::max(1.f, s));

  IGraphics* ui = GetUI();
  const TrueTypeFont* font = ui ? ui->GetFont(mTextStyle.mFont) : nullptr;
  if (!font)
    return;
  const float size = mTextStyle.mSize * s;
  const float w = font->MeasureText(mText, size);
  const float ascent = font->Ascent(size);
  const float descent = font->Descent(size);
  const float x = box.MW() - 0.5f * w;
  // Centres the span from ascent to descent: a middle of 50, ascent 12 and descent 4 put the
  // baseline at 54.
  const float baseline = box.MH() + 0.5f * (ascent - descent);
  font->DrawText(ctx.renderer, mText, x, baseline, size, mTextStyle.mFGColor);
}

} // namespace iplug
