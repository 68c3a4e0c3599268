#pragma once
// Replaced global operator new / delete for the allocation tests: counts
// allocations per thread, fails a chosen allocation, and records the order
// of allocations made while a thread is marked as creating.

#include <cstddef>

namespace alloc_hooks {

// Allocations made by the calling thread so far.
long ThreadAllocations();
// Blocks allocated and not yet freed, all threads.
long LiveBlocks();
// The calling thread's n-th allocation from now (1-based) throws
// std::bad_alloc; 0 disarms.
void FailNthAllocation(long n);

// Marks the calling thread as creating (owner id >= 0) or not (-1); while
// marked, each allocation appends the owner id to a global sequence.
void RecordAllocationsAs(int owner);
// The recorded owner ids in allocation order, and their count.
const int* RecordedOwners();
long RecordedCount();
void ClearRecord();

// Mutex locks taken by the calling thread so far (0 when not observable).
long ThreadMutexLocks();
bool MutexLocksObservable();

} // namespace alloc_hooks
