#pragma once
// The module's initialisation count. InitDll (Windows) and ModuleEntry
// (Linux) raise it; the call that takes it from 0 to 1 hands the module's
// handle to the plug-in side (Windows: the instance handle the DLL entry point
// recorded at process attach; Linux: the dlopen handle). ExitDll and
// ModuleExit lower it; the call that takes it back to 0 tells the plug-in
// side. Any thread.

namespace Steinberg {

class ModuleState final {
 public:
  ModuleState() = delete;
  // The plug-in side's initialisation, given the module handle.
  using InitProc = bool (*)(void* moduleHandle);
  // The plug-in side's de-initialisation.
  using DeinitProc = bool (*)();

  // Windows DLL entry point, process attach: remembers the instance handle.
  static void RecordHandle(void* handle);
  // Raises the count. The call that takes it from 0 to 1 runs init with the
  // given handle (when non-null) or the recorded one, under the module's lock,
  // and returns its result; every other call returns true. When init fails
  // the count goes back to 0, so the next call initialises again.
  static bool Enter(void* handle, InitProc init);
  // Lowers the count. The call that takes it to 0 runs deinit, under the
  // module's lock, and returns its result; false when there was no matching
  // Enter, true otherwise.
  static bool Exit(DeinitProc deinit);
};

}  // namespace Steinberg
