/*
 * Counts heap allocations, live blocks and mutex locks for tests by replacing the global
 * allocation operators and pthread_mutex_lock. The replaced new and delete forms go through
 * Allocate and Release, which keep the counters. Allocation counts, lock counts, the failure
 * countdown and the owner mark belong to one thread, while the live-block count and the owner
 * record are shared and atomic.
 */
#include "AllocationHooks.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
#include <dlfcn.h>
#include <pthread.h>
#define MORVANE_COUNT_MUTEX_LOCKS 1
#endif

namespace {

thread_local long tAllocations = 0;
// Allocations left until the failing one; 0 means off, and reaching 0 switches it off again.
thread_local long tFailCountdown = 0;
thread_local int tOwner = -1;
thread_local long tMutexLocks = 0;
std::atomic<long> gLiveBlocks{0};

constexpr long kMaxRecords = 1 << 16;
// A static array, because recording happens inside operator new and must not allocate.
int gRecordedOwners[kMaxRecords];
std::atomic<long> gRecordCount{0};

void* Allocate(std::size_t size)
{
  // Counted before the failure check, so a failed allocation counts as well.
  ++tAllocations;
  if (tFailCountdown > 0 && --tFailCountdown == 0)
    throw std::bad_alloc();
  if (tOwner >= 0)
  {
    // fetch_add gives each thread its own slot. The count runs on past the end of the array, and
    // RecordedCount cuts it back.
    const long slot = gRecordCount.fetch_add(1);
    if (slot < kMaxRecords)
      gRecordedOwners[slot] = tOwner;
  }
  // A request for 0 bytes still has to give a non-null pointer, so null here means only failure.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr)
    throw std::bad_alloc();
  gLiveBlocks.fetch_add(1);
  return p;
}

void Release(void* p) noexcept
{
  if (p == nullptr)
    return;
  gLiveBlocks.fetch_sub(1);
  std::free(p);
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  try { return Allocate(size); } catch (...) { return nullptr; }
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

#ifdef MORVANE_COUNT_MUTEX_LOCKS
// Counts every mutex lock of the thread, then forwards to the C library.
extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex)
{
  using LockFn = int (*)(pthread_mutex_t*);
  // Finds the next definition after this one, the C library's own function.
  static LockFn next = reinterpret_cast<LockFn>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
  ++tMutexLocks;
  return next(mutex);
}
#endif

namespace alloc_hooks {

long ThreadAllocations() { return tAllocations; }
long LiveBlocks() { return gLiveBlocks.load(); }
void FailNthAllocation(long n) { tFailCountdown = n; }
void RecordAllocationsAs(int owner) { tOwner = owner; }
const int* RecordedOwners() { return gRecordedOwners; }
long RecordedCount()
{
  const long n = gRecordCount.load();
  return n < kMaxRecords ? n : kMaxRecords;
}
void ClearRecord() { gRecordCount.store(0); }
long ThreadMutexLocks() { return tMutexLocks; }
bool MutexLocksObservable()
{
#ifdef MORVANE_COUNT_MUTEX_LOCKS
  return true;
#else
  return false;
#endif
}

} // namespace alloc_hooks
