// AAX_CEffectGUI_IPLUG's factory in builds without an editor
// (MORVANE_BUILD_EDITOR off): the host gets no editor object.

#include "IPlugAAXGUI.h"

namespace iplug {

// Host's UI thread.
AAX_IEffectGUI* AAX_CALLBACK AAX_CEffectGUI_IPLUG::Create()
{
  return nullptr;
}

} // namespace iplug
