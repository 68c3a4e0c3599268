#pragma once
// Atomic reference count for objects handed to the other side of the binary
// interface. A new object starts at one reference.

#include <atomic>

#include "vst3/Types.h"

namespace Steinberg {

class RefCount final {
 public:
  RefCount() = default;
  RefCount(const RefCount&) = delete;
  RefCount& operator=(const RefCount&) = delete;

  // Returns the new count.
  uint32 AddRef() noexcept { return mCount.fetch_add(1, std::memory_order_relaxed) + 1; }
  // Returns the new count; the owner destroys itself at 0.
  uint32 Release() noexcept { return mCount.fetch_sub(1, std::memory_order_acq_rel) - 1; }
  // Adds a reference only while the object is still alive (count above 0).
  bool TryAddRef() noexcept {
    uint32 c = mCount.load(std::memory_order_relaxed);
    while (c != 0) {
      if (mCount.compare_exchange_weak(c, c + 1, std::memory_order_acq_rel)) return true;
    }
    return false;
  }
  uint32 Count() const noexcept { return mCount.load(std::memory_order_relaxed); }

 private:
  std::atomic<uint32> mCount{1};
};

}  // namespace Steinberg
