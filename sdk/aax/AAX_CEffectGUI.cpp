/*
 * Keeps an editor's two nested lifetimes in step: the counted reference to its effect, and within
 * it the view opened in a host container. The public calls check state and order, then hand the
 * real work to the virtual hooks. A view can be opened only while an effect is attached.
 */
#include "AAX_CEffectGUI.h"

AAX_CEffectGUI::AAX_CEffectGUI() = default;

AAX_CEffectGUI::~AAX_CEffectGUI()
{
  // A derived class has already closed its view in its own destructor; here
  // only the reference to the effect is dropped.
  if (mEffect)
    mEffect->Release();
}

uint32_t AAX_CEffectGUI::AddRef() { return InternalAddRef(); }

uint32_t AAX_CEffectGUI::Release()
{
  // The count is kept in a local because the object may be gone by the return.
  const uint32_t left = InternalRelease();
  if (left == 0)
    delete this;
  return left;
}

AAX_Result AAX_CEffectGUI::Initialize(AAX_IEffectParameters* effect)
{
  if (!effect)
    return AAX_ERROR_NULL_OBJECT;
  if (mEffect)
    Uninitialize();
  effect->AddRef();
  mEffect = effect;
  CreateViewContents();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
  // The view closes first, while its contents and the effect still exist for the hooks to use.
  DeleteViewContainer();
  if (mEffect) {
    DeleteViewContents();
    mEffect->Release();
    mEffect = nullptr;
  }
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(void* parentWindow, AAX_CBoolean offScreen)
{
  if (!mEffect)
    return AAX_ERROR_NOT_INITIALIZED;
  if (!offScreen && !parentWindow)
    return AAX_ERROR_NULL_OBJECT;
  // Any earlier view is closed before the new parent is stored, since closing clears these fields.
  DeleteViewContainer();
  mParentWindow = parentWindow;
  mOffScreen = offScreen != 0;
  mViewOpen = CreateViewContainer();
  if (!mViewOpen) {
    mParentWindow = nullptr;
    mOffScreen = false;
    return AAX_ERROR_NULL_OBJECT;
  }
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::DeleteViewContainer()
{
  if (mViewOpen)
    DeleteViewContainerContents();
  mViewOpen = false;
  mParentWindow = nullptr;
  mOffScreen = false;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point* size) const
{
  if (!size)
    return AAX_ERROR_NULL_OBJECT;
  *size = ViewSize();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::TimerWakeup()
{
  if (mViewOpen)
    Idle();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::ParameterUpdated(AAX_CParamID /*identifier*/) { return AAX_SUCCESS; }
