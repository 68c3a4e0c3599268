#pragma once

// Helpers shared by the editor tests: a Morvane object whose editor is
// opened off screen (no parent window), and pointer gestures in units.

#include <memory>

#include "IPlugStructs.h"
#include "Morvane.h"
#include "graphics/IControl.h"
#include "graphics/IGraphics.h"

namespace editortest {

inline std::unique_ptr<Morvane> MakePlugin()
{
  return std::make_unique<Morvane>(iplug::InstanceInfo{});
}

// Opens the editor off screen and returns its graphics.
inline iplug::IGraphics& OpenOffscreen(Morvane& plugin)
{
  plugin.OpenWindow(nullptr);
  return *plugin.GetUI();
}

// Centre of a control's rectangle, in units.
inline void CentreOf(const iplug::IControl& c, float& x, float& y)
{
  x = c.GetRECT().MW();
  y = c.GetRECT().MH();
}

// Presses at the control's centre, drags upward by `up` units in `steps`
// moves, releases.
inline void DragUp(iplug::IGraphics& g, const iplug::IControl& c, float up, int steps = 5, bool release = true)
{
  float x = 0.f, y = 0.f;
  CentreOf(c, x, y);
  const iplug::IMouseMod mod{true};
  g.OnMouseDown(x, y, mod);
  for (int i = 0; i < steps; ++i)
  {
    const float dy = -up / static_cast<float>(steps);
    y += dy;
    g.OnMouseDrag(x, y, 0.f, dy, mod);
  }
  if (release)
    g.OnMouseUp(x, y, mod);
}

inline void Click(iplug::IGraphics& g, const iplug::IControl& c)
{
  float x = 0.f, y = 0.f;
  CentreOf(c, x, y);
  const iplug::IMouseMod mod{true};
  g.OnMouseDown(x, y, mod);
  g.OnMouseUp(x, y, mod);
}

} // namespace editortest
