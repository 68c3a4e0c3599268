// IPlugVST3: the editor view factory. The graphics layer replaces the body of
// CreateEditorView with its view (framework/IPlugVST3View.*).

#include "IPlugVST3.h"
#ifndef _WIN32
#include "IPlugVST3View.h"
#endif

namespace iplug {

// UI thread. Returns a new view carrying one reference, or nullptr while this
// build has no editor.
Steinberg::IPlugView* IPlugVST3::CreateEditorView()
{
#ifndef _WIN32
  return new IPlugVST3View(*this);
#else
  return nullptr;
#endif
}

} // namespace iplug
