/*
 * Holds a width, height and scale that readers get as one matching set without a mutex, using a
 * counter that is odd while a store is under way. Store makes the counter odd, which also keeps
 * other writers out, and Load retries until it finds the same even count before and after its
 * reads.
 */
#include "EditorSizeSlot.h"

#include <thread>

namespace iplug {

void EditorSizeSlot::Store(const EditorSize& size) noexcept
{
  uint32_t sequence = mSequence.load(std::memory_order_relaxed);
  for (;;)
  {
    if ((sequence & 1u) == 0u &&
        mSequence.compare_exchange_weak(sequence, sequence + 1u, std::memory_order_acquire,
                                        std::memory_order_relaxed))
      break;
    if ((sequence & 1u) != 0u)
    {
      std::this_thread::yield();
      sequence = mSequence.load(std::memory_order_relaxed);
    }
  }
  // Keeps the field writes below from becoming visible ahead of the odd count.
  std::atomic_thread_fence(std::memory_order_release);
  mWidth.store(size.width, std::memory_order_relaxed);
  mHeight.store(size.height, std::memory_order_relaxed);
  mScale.store(size.scale, std::memory_order_relaxed);
  mSequence.store(sequence + 2u, std::memory_order_release);
}

EditorSize EditorSizeSlot::Load() const noexcept
{
  for (;;)
  {
    const uint32_t before = mSequence.load(std::memory_order_acquire);
    if ((before & 1u) != 0u)
    {
      std::this_thread::yield();
      continue;
    }
    EditorSize size;
    size.width = mWidth.load(std::memory_order_relaxed);
    size.height = mHeight.load(std::memory_order_relaxed);
    size.scale = mScale.load(std::memory_order_relaxed);
    // Keeps the field reads above ahead of the second look at the counter.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (mSequence.load(std::memory_order_relaxed) == before)
      return size;
  }
}

} // namespace iplug
