/*
 * Forwards each operation to the platform's primitive: a Windows critical section, which needs
 * explicit setup and deletion, or elsewhere a std::mutex, which needs neither.
 */
#include "CreationLock.h"

#ifdef _WIN32

CreationLock::CreationLock() { InitializeCriticalSection(&mSection); }
CreationLock::~CreationLock() { DeleteCriticalSection(&mSection); }
void CreationLock::lock() { EnterCriticalSection(&mSection); }
void CreationLock::unlock() { LeaveCriticalSection(&mSection); }

#else

CreationLock::CreationLock() = default;
CreationLock::~CreationLock() = default;
void CreationLock::lock() { mMutex.lock(); }
void CreationLock::unlock() { mMutex.unlock(); }

#endif
