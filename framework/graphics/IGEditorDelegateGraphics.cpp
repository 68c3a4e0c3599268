// Graphics-touching bodies of IGEditorDelegate: opening and closing the
// editor, resizing it, and the UI-thread half of the value hand-off. They
// live in the graphics library so that the framework core links no graphics.

#include <cmath>

#include "IGEditorDelegate.h"
#include "IParam.h"
#include "graphics/IControl.h"
#include "graphics/IGraphics.h"

namespace iplug {

namespace {

void CloseEditor(IGEditorDelegate& delegate) { delegate.CloseWindow(); }

void ResizeEditor(IGEditorDelegate& delegate, int width, int height, float scale)
{
  if (IGraphics* graphics = delegate.GetUI())
    graphics->Resize(width, height, scale);
}

constexpr EditorGraphicsOps kGraphicsOps{&CloseEditor, &ResizeEditor};

} // namespace

void* IGEditorDelegate::OpenWindow(void* pParent)
{
  if (mGraphics != nullptr && mGraphics->WindowIsOpen())
    return nullptr; // already open: one window, one layout per opening
  if (mGraphics == nullptr)
  {
    if (!mMakeGraphicsFunc)
      return nullptr;
    mGraphics = mMakeGraphicsFunc();
    if (mGraphics == nullptr)
      return nullptr;
    mGraphicsOps = &kGraphicsOps;
  }

  int w = 0, h = 0;
  float scale = 0.f;
  GetRememberedEditorSize(w, h, scale);
  if (w != 0 && h != 0 && scale != 0.f)
    mGraphics->Resize(w, h, scale);

  void* window = mGraphics->OpenWindow(pParent);
  NoteEditorOpened(mGraphics->Width(), mGraphics->Height(), mGraphics->GetDrawScale(), mGraphics->SizeLimits());
  if (mLayoutFunc)
    mLayoutFunc(mGraphics);

  // Values published before this opening belong to an earlier editor: the
  // controls start from the parameters' own values.
  for (int i = 0; i < NParams(); ++i)
  {
    double stale = 0.0;
    (void)TakePublishedValue(i, stale);
  }
  mGraphics->ForAllControls([this](IControl& control) {
    for (int v = 0; v < control.NVals(); ++v)
      if (const IParam* param = GetParam(control.GetParamIdx(v)))
        control.SetValueFromDelegate(param->GetNormalized(), v);
  });
  mGraphics->SetAllControlsDirty();
  return window;
}

void IGEditorDelegate::CloseWindow()
{
  if (mGraphics == nullptr)
    return;
  NoteEditorClosed(mGraphics->Width(), mGraphics->Height(), mGraphics->GetDrawScale());
  mGraphics->CloseWindow();
  delete mGraphics;
  mGraphics = nullptr;
}

void IGEditorDelegate::DrainPublishedValues(IGraphics& graphics)
{
  for (int i = 0; i < NParams(); ++i)
  {
    double value = 0.0;
    if (!TakePublishedValue(i, value))
      continue;
    graphics.ForAllControls([i, value](IControl& control) {
      for (int v = 0; v < control.NVals(); ++v)
        if (control.GetParamIdx(v) == i)
          control.SetValueFromDelegate(value, v);
    });
  }
}

} // namespace iplug
