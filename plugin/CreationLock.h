#pragma once
// The process-wide lock under which plug-in objects are created.
//
// Lockable (lock / unlock), so std::lock_guard holds it. Linux: a std::mutex.
// Windows: a critical section, initialised when the lock is constructed (its
// first use, as a function-local static) and deleted when the module unloads
// (the static's destruction).

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <mutex>
#endif

class CreationLock final
{
public:
  CreationLock();
  ~CreationLock();

  CreationLock(const CreationLock&) = delete;
  CreationLock& operator=(const CreationLock&) = delete;
  CreationLock(CreationLock&&) = delete;
  CreationLock& operator=(CreationLock&&) = delete;

  // Creation thread.
  void lock();
  void unlock();

private:
#ifdef _WIN32
  CRITICAL_SECTION mSection;
#else
  std::mutex mMutex;
#endif
};
