// IPlugVST3: the editor view factory of builds with an editor
// (IPlugVST3NoEditor.cpp stands in for builds without one).

#include "IPlugVST3.h"
#include "IPlugVST3View.h"

namespace iplug {

// UI thread. Returns a new view carrying one reference.
Steinberg::IPlugView* IPlugVST3::CreateEditorView()
{
  return new IPlugVST3View(*this);
}

} // namespace iplug
