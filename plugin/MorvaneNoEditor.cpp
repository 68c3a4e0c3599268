// The editor's two functions in builds of the plug-in class without an
// editor (processing-only programs, MORVANE_BUILD_EDITOR off): no graphics
// object is made, so the delegate never opens a window.

#include "MorvaneEditor.h"

iplug::IGraphics* CreateEditorGraphics(Morvane&)
{
  return nullptr;
}

void LayoutEditor(iplug::IGraphics*) {}
