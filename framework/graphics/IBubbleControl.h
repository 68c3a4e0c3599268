#pragma once

#include <string>

#include "IColor.h"
#include "IControl.h"
#include "IText.h"

namespace iplug {

// The value bubble: a box with one line of text that a control shows while
// the user edits it. The graphics keeps it in its bubble list, apart from
// the control list, and draws it above every control. Hidden until shown.
//
// Placement: centred horizontally on the anchor and above it, with a gap of
// kArrowSize units; below the anchor's control when there is no room above;
// always moved inside the editor's bounds.
class IBubbleControl final : public IControl
{
public:
  static constexpr float kArrowSize = 5.f;
  static constexpr float kPadding = 4.f;

  explicit IBubbleControl(const IText& text = IText(), const IColor& fill = IColor(230, 255, 255, 255),
                          const IColor& frame = COLOR_BLACK);

  // UI thread.
  void Draw(IDrawContext& ctx) override;

  // UI thread: shows the text for caller, anchored at (x, y) in units, with
  // a content box of at least minW x minH units.
  void ShowBubble(IControl* caller, float x, float y, const std::string& text, float minW, float minH);
  // UI thread: hides the bubble if it is shown for caller (any caller when null).
  void HideBubble(IControl* caller = nullptr);

  IControl* GetCaller() const { return mCaller; }
  const std::string& GetText() const { return mText; }
  float GetAnchorX() const { return mAnchorX; }
  float GetAnchorY() const { return mAnchorY; }

private:
  IText mTextStyle;
  IColor mFillColor;
  IColor mFrameColor;
  IControl* mCaller = nullptr;
  std::string mText;
  float mAnchorX = 0.f;
  float mAnchorY = 0.f;
};

} // namespace iplug
