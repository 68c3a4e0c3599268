// The framework's part of the VST3 module's initialisation: the SDK's module
// entry (InitDll on Windows, ModuleEntry on Linux) calls InitModule when the
// module's initialisation count goes from 0 to 1, with the module handle the
// SDK recorded, which becomes the framework's module-handle variable; the
// exit that takes the count back to 0 (ExitDll, ModuleExit) calls
// DeinitModule, which clears it.

#include "ModuleHandle.h"

// The host's loading thread, under the SDK's module lock; before any editor.
bool InitModule(void* moduleHandle)
{
#ifdef _WIN32
  gHINSTANCE = static_cast<HINSTANCE__*>(moduleHandle);
#else
  gHINSTANCE = moduleHandle;
#endif
  return true;
}

// The host's unloading thread, under the SDK's module lock; no editor is open.
bool DeinitModule()
{
  gHINSTANCE = nullptr;
  return true;
}
