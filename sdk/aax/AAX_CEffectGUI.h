// AAX_CEffectGUI: the SDK's base for an effect's editor object. Created by
// creation procedure 1, it belongs to no effect until the host calls
// Initialize with one; the host then hands it a view container, which opens
// the view (CreateViewContainer), and later deletes the container, which
// closes it. All calls on the host's UI thread.
#pragma once

#include "AAX.h"
#include "AAX_IEffectGUI.h"
#include "CACFUnknown.h"

class AAX_CEffectGUI : public AAX_IEffectGUI, public CACFUnknown
{
public:
  AAX_CEffectGUI();
  ~AAX_CEffectGUI() override;

  uint32_t AddRef() override;
  uint32_t Release() override;

  AAX_Result Initialize(AAX_IEffectParameters* effect) override;
  AAX_Result Uninitialize() override;
  AAX_Result SetViewContainer(void* parentWindow, AAX_CBoolean offScreen) override;
  AAX_Result DeleteViewContainer() override;
  AAX_Result GetViewSize(AAX_Point* size) const override;
  AAX_Result TimerWakeup() override;
  AAX_Result ParameterUpdated(AAX_CParamID identifier) override;

protected:
  // The effect this GUI belongs to, or null before Initialize.
  AAX_IEffectParameters* GetEffectParameters() const noexcept { return mEffect; }
  void* ParentWindow() const noexcept { return mParentWindow; }
  bool OffScreen() const noexcept { return mOffScreen; }
  bool ViewOpen() const noexcept { return mViewOpen; }

  // Hooks for the framework's editor object; UI thread.
  virtual void CreateViewContents() {}
  virtual void DeleteViewContents() {}
  // Opens the view in ParentWindow(); returns false when no view could be made.
  virtual bool CreateViewContainer() { return false; }
  virtual void DeleteViewContainerContents() {}
  virtual AAX_Point ViewSize() const { return AAX_Point{0.0f, 0.0f}; }
  virtual void Idle() {}

private:
  AAX_IEffectParameters* mEffect = nullptr;
  void* mParentWindow = nullptr;
  bool mOffScreen = false;
  bool mViewOpen = false;
};
