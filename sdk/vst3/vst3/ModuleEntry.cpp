// The module's exported entry points. Compiled into each module (not into the
// static library), so that the linker always keeps them.
//
// InitModule and DeinitModule are the plug-in side's part of the module's
// initialisation: the framework defines them, and takes the module handle in
// InitModule when InitDll (ModuleEntry on Linux) takes the initialisation
// count from 0 to 1.

#include "vst3/ModuleState.h"
#include "vst3/Types.h"

bool InitModule(void* moduleHandle);
bool DeinitModule();

#ifdef _WIN32
#include <windows.h>

// Loader lock held: records the handle only; InitDll publishes it.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Steinberg::ModuleState::RecordHandle(instance);
  return TRUE;
}

// The host's thread that loads the module, before it asks for the factory.
extern "C" MORVANE_VST3_EXPORT bool InitDll() { return Steinberg::ModuleState::Enter(nullptr, &InitModule); }
// The host's thread, after the factory is released, before FreeLibrary.
extern "C" MORVANE_VST3_EXPORT bool ExitDll() { return Steinberg::ModuleState::Exit(&DeinitModule); }
#else
// Called by the host right after dlopen with the dlopen handle.
extern "C" MORVANE_VST3_EXPORT bool ModuleEntry(void* sharedLibraryHandle) {
  return Steinberg::ModuleState::Enter(sharedLibraryHandle, &InitModule);
}
// Called by the host after the factory is released, before dlclose.
extern "C" MORVANE_VST3_EXPORT bool ModuleExit() { return Steinberg::ModuleState::Exit(&DeinitModule); }
#endif
