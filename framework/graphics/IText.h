#pragma once

#include "IColor.h"

namespace iplug {

// A text style: size in units, colour and the identifier of a loaded font.
// The default style is 14 units of black in "Roboto-Regular".
struct IText
{
  float mSize = 14.f;
  IColor mFGColor = COLOR_BLACK;
  const char* mFont = "Roboto-Regular";
};

} // namespace iplug
