// Graphics-touching bodies of IGEditorDelegate. Placeholder until the
// graphics layer exists: no editor can be opened, so nothing is created.

#include "IGEditorDelegate.h"

namespace iplug {

void* IGEditorDelegate::OpenWindow(void*)
{
  return nullptr;
}

void IGEditorDelegate::CloseWindow()
{
  mGraphics = nullptr;
}

void IGEditorDelegate::DrainPublishedValues(IGraphics&) {}

void IGEditorDelegate::ApplyEditorResize(int, int, float) {}

} // namespace iplug
