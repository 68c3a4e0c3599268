/*
 * Counts module initialisations and publishes the module handle while the count is above 0. One
 * mutex guards the count and both handles, so readers see them change together.
 */
#include "vst3/ModuleState.h"

#include <mutex>

namespace Steinberg {

namespace {
std::mutex gModuleMutex;
int gInitCount = 0;              // guarded by gModuleMutex
void* gRecordedHandle = nullptr;  // guarded by gModuleMutex
void* gPublishedHandle = nullptr;  // guarded by gModuleMutex
}  // namespace

void ModuleState::RecordHandle(void* handle) {
  std::lock_guard<std::mutex> lock(gModuleMutex);
  gRecordedHandle = handle;
}

bool ModuleState::Enter(void* handle) {
  std::lock_guard<std::mutex> lock(gModuleMutex);
  if (handle) gRecordedHandle = handle;
  // Only the step from 0 to 1 publishes. A different handle given later is recorded, but shows up
  // only after the count has returned to 0.
  if (++gInitCount == 1) gPublishedHandle = gRecordedHandle;
  return true;
}

bool ModuleState::Exit() {
  std::lock_guard<std::mutex> lock(gModuleMutex);
  if (gInitCount <= 0) return false;
  if (--gInitCount == 0) gPublishedHandle = nullptr;
  return true;
}

void* ModuleState::PublishedHandle() {
  std::lock_guard<std::mutex> lock(gModuleMutex);
  return gPublishedHandle;
}

int ModuleState::Count() {
  std::lock_guard<std::mutex> lock(gModuleMutex);
  return gInitCount;
}

}  // namespace Steinberg
