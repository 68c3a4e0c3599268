// The module's exported entry points. Compiled into each module (not into the
// static library), so that the linker always keeps them.

#include "vst3/ModuleState.h"
#include "vst3/Types.h"

#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Steinberg::ModuleState::RecordHandle(instance);
  return TRUE;
}

extern "C" MORVANE_VST3_EXPORT bool InitDll() { return Steinberg::ModuleState::Enter(nullptr); }
extern "C" MORVANE_VST3_EXPORT bool ExitDll() { return Steinberg::ModuleState::Exit(); }
#else
// Called by the host right after dlopen with the dlopen handle.
extern "C" MORVANE_VST3_EXPORT bool ModuleEntry(void* sharedLibraryHandle) {
  return Steinberg::ModuleState::Enter(sharedLibraryHandle);
}
// Called by the host after the factory is released, before dlclose.
extern "C" MORVANE_VST3_EXPORT bool ModuleExit() { return Steinberg::ModuleState::Exit(); }
#endif
