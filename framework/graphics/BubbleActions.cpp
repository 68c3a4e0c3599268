/*
 * Passes the display text of the caller's parameter to the editor's bubble, doing nothing when the
 * caller, its editor or its parameter is missing.
 */
#include "BubbleActions.h"

#include <string>

#include "IGraphics.h"
#include "IParam.h"

namespace iplug {

void ShowBubbleVerticalActionFunc(IControl* caller)
{
  if (!caller)
    return;
  IGraphics* ui = caller->GetUI();
  const IParam* param = caller->GetParam();
  if (!ui || !param)
    return;
  std::string text;
  param->GetDisplayWithLabel(text);
  const IRECT& r = caller->GetRECT();
  ui->ShowBubbleControl(caller, r.MW(), r.T, text, kBubbleMinWidth, kBubbleMinHeight);
}

} // namespace iplug
