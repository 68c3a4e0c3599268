// IPlugVST3: the editor view factory. The graphics layer replaces the body of
// CreateEditorView with its view (framework/IPlugVST3View.*).

#include "IPlugVST3.h"
#include "IPlugVST3View.h"

namespace iplug {

// UI thread. Returns a new view carrying one reference.
Steinberg::IPlugView* IPlugVST3::CreateEditorView()
{
  return new IPlugVST3View(*this);
}

} // namespace iplug
