// The effect's editor object, implemented by the module (AAX_CEffectGUI) and
// called by the host on its UI thread.
#pragma once

#include "AAX.h"
#include "AAX_IACFUnknown.h"
#include "AAX_IEffectParameters.h"

class AAX_IEffectGUI : public AAX_IACFUnknown
{
public:
  // Connects the GUI object to its effect; until then it belongs to no effect.
  virtual AAX_Result Initialize(AAX_IEffectParameters* effect) = 0;
  virtual AAX_Result Uninitialize() = 0;
  // Hands the GUI the parent window (null: draw off screen) and asks for its
  // view contents; a null-effect GUI refuses with AAX_ERROR_NOT_INITIALIZED.
  virtual AAX_Result SetViewContainer(void* parentWindow, AAX_CBoolean offScreen) = 0;
  // Closes the view.
  virtual AAX_Result DeleteViewContainer() = 0;
  virtual AAX_Result GetViewSize(AAX_Point* size) const = 0;
  // Periodic UI-thread wake-up while the view is open.
  virtual AAX_Result TimerWakeup() = 0;
  virtual AAX_Result ParameterUpdated(AAX_CParamID identifier) = 0;
};

// Creation procedure 1: a new GUI object with one reference, or null.
using AAX_CreateEffectGUIProc = AAX_IEffectGUI*(AAX_CALLBACK*)();
