#include "vst3/ModuleState.h"

#include <mutex>

namespace Steinberg {

namespace {
std::mutex gModuleMutex;
int gInitCount = 0;              // guarded by gModuleMutex
void* gRecordedHandle = nullptr;  // guarded by gModuleMutex
}  // namespace

void ModuleState::RecordHandle(void* handle) {
  std::lock_guard<std::mutex> lock(gModuleMutex);
  gRecordedHandle = handle;
}

bool ModuleState::Enter(void* handle, InitProc init) {
  std::lock_guard<std::mutex> lock(gModuleMutex);
  if (handle) gRecordedHandle = handle;
  if (++gInitCount != 1) return true;
  if (!init || init(gRecordedHandle)) return true;
  // A refused initialisation leaves the module uninitialised: the next entry
  // tries again, and an exit has nothing to undo.
  gInitCount = 0;
  return false;
}

bool ModuleState::Exit(DeinitProc deinit) {
  std::lock_guard<std::mutex> lock(gModuleMutex);
  if (gInitCount <= 0) return false;
  if (--gInitCount != 0) return true;
  return deinit ? deinit() : true;
}

}  // namespace Steinberg
