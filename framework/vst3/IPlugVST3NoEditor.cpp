// IPlugVST3: the editor view factory of builds without an editor
// (MORVANE_BUILD_EDITOR off): the host gets no view.

#include "IPlugVST3.h"

namespace iplug {

// UI thread.
Steinberg::IPlugView* IPlugVST3::CreateEditorView()
{
  return nullptr;
}

} // namespace iplug
