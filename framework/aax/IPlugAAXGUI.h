#pragma once
// AAX_CEffectGUI_IPLUG: the framework's AAX editor object (creation
// procedure 1). It is made without a plug-in; when the host connects it to
// an effect (Initialize) it looks up the IPlugAAX behind that effect, and
// when the host hands it a view container it opens the plug-in's editor
// through the delegate's OpenWindow (a null parent draws off screen), at the
// display scale the platform reports for the window (AAX hosts give none);
// the view size it reports is the window's size in pixels. One editor per
// plug-in: while one GUI has it open, another GUI of that effect gets no view.
// TimerWakeup applies a size posted by a chunk set on another thread, then
// hands published meter and parameter values to the controls.
// All calls on the host's UI thread.

#include "AAX.h"
#include "AAX_CEffectGUI.h"

namespace iplug {

class IPlugAAX;

class AAX_CEffectGUI_IPLUG final : public AAX_CEffectGUI
{
public:
  AAX_CEffectGUI_IPLUG();
  ~AAX_CEffectGUI_IPLUG() override;

  // Host's UI thread: the GUI factory; a new object with one reference, or null.
  static AAX_IEffectGUI* AAX_CALLBACK Create();

  // The plug-in this GUI is tied to, or null before the host connects it.
  IPlugAAX* Plugin() const noexcept { return mPlug; }

protected:
  void CreateViewContents() override;
  void DeleteViewContents() override;
  bool CreateViewContainer() override;
  void DeleteViewContainerContents() override;
  AAX_Point ViewSize() const override;
  void Idle() override;

private:
  IPlugAAX* mPlug = nullptr;
};

} // namespace iplug
