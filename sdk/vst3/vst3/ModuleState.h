#pragma once
// The module's initialisation count and its published module handle.
// ModuleEntry/InitDll raise the count; the call that takes it from 0 to 1
// publishes the handle (Linux: the dlopen handle; Windows: the instance handle
// the DLL entry point recorded at process attach). Any thread.

namespace Steinberg {

class ModuleState final {
 public:
  ModuleState() = delete;
  // Windows DLL entry point, process attach: remembers the instance handle.
  static void RecordHandle(void* handle);
  // Raises the count; publishes the recorded (or given, when non-null) handle
  // on the first call. Returns true.
  static bool Enter(void* handle);
  // Lowers the count; clears the published handle when it reaches 0. False
  // when there was no matching Enter.
  static bool Exit();
  // The published handle, or null while the module is not initialised.
  static void* PublishedHandle();
  static int Count();
};

}  // namespace Steinberg
