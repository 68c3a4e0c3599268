#include "IPlugAAXGUI.h"

#include "IPlugAAX.h"
#include "graphics/IGraphics.h"

namespace iplug {

AAX_CEffectGUI_IPLUG::AAX_CEffectGUI_IPLUG() = default;

AAX_CEffectGUI_IPLUG::~AAX_CEffectGUI_IPLUG()
{
  if (ViewOpen() && mPlug)
    mPlug->CloseWindow();
}

AAX_IEffectGUI* AAX_CALLBACK AAX_CEffectGUI_IPLUG::Create()
{
  try
  {
    return new AAX_CEffectGUI_IPLUG();
  }
  catch (...)
  {
    return nullptr;
  }
}

void AAX_CEffectGUI_IPLUG::CreateViewContents()
{
  mPlug = dynamic_cast<IPlugAAX*>(GetEffectParameters());
}

void AAX_CEffectGUI_IPLUG::DeleteViewContents() { mPlug = nullptr; }

bool AAX_CEffectGUI_IPLUG::CreateViewContainer()
{
  if (!mPlug || !mPlug->HasUI())
    return false;
  // The base closed this GUI's own view first, so an open editor belongs to
  // another GUI of the same effect: this one gets no view, and so never
  // closes that one's editor either.
  if (mPlug->EditorIsOpen())
    return false;
  void* window = mPlug->OpenWindow(ParentWindow());
  if (ParentWindow() && !window)
  {
    // The host's window took no child (no display, not a window): leave
    // nothing half open, and report no view.
    mPlug->CloseWindow();
    return false;
  }
  // AAX hosts give no content scale: the window's display decides.
  if (IGraphics* graphics = mPlug->GetUI())
    graphics->SetScreenScale(graphics->PlatformDisplayScale());
  return mPlug->EditorIsOpen();
}

void AAX_CEffectGUI_IPLUG::DeleteViewContainerContents()
{
  if (mPlug)
    mPlug->CloseWindow();
}

AAX_Point AAX_CEffectGUI_IPLUG::ViewSize() const
{
  // The editor window's size in pixels: editor size x draw scale x display scale.
  const IGraphics* graphics = mPlug ? mPlug->GetUI() : nullptr;
  if (!graphics)
    return AAX_Point{0.0f, 0.0f};
  return AAX_Point{static_cast<float>(graphics->WindowHeight()), static_cast<float>(graphics->WindowWidth())};
}

void AAX_CEffectGUI_IPLUG::Idle()
{
  if (!mPlug)
    return;
  IGraphics* graphics = mPlug->GetUI();
  if (!graphics)
    return;
  // A chunk set on another thread while the editor is open posts its size:
  // applied here, on the editor's thread, or the restored size would be lost.
  int width = 0;
  int height = 0;
  float scale = 0.0f;
  if (mPlug->TakePendingResize(width, height, scale) && width != 0 && height != 0 && scale != 0.0f)
    graphics->Resize(width, height, scale);
  mPlug->DrainPublishedValues(*graphics);
}

} // namespace iplug
