// Placeholder until the graphics layer exists: no editor is created.

#include "MorvaneEditor.h"

iplug::IGraphics* CreateEditorGraphics(Morvane&)
{
  return nullptr;
}

void LayoutEditor(iplug::IGraphics*) {}
