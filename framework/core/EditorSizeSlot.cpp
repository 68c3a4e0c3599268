#include "EditorSizeSlot.h"

#include <thread>

namespace iplug {

// Every access is sequentially consistent: a reader whose loads saw part of a
// store in progress also sees the sequence word moved on, and retries.

void EditorSizeSlot::Store(const EditorSize& size) noexcept
{
  uint32_t sequence = mSequence.load();
  for (;;)
  {
    if ((sequence & 1u) == 0u && mSequence.compare_exchange_weak(sequence, sequence + 1u))
      break;
    if ((sequence & 1u) != 0u)
    {
      std::this_thread::yield();
      sequence = mSequence.load();
    }
  }
  mWidth.store(size.width);
  mHeight.store(size.height);
  mScale.store(size.scale);
  mSequence.store(sequence + 2u);
}

EditorSize EditorSizeSlot::Load() const noexcept
{
  for (;;)
  {
    const uint32_t before = mSequence.load();
    if ((before & 1u) != 0u)
    {
      std::this_thread::yield();
      continue;
    }
    EditorSize size;
    size.width = mWidth.load();
    size.height = mHeight.load();
    size.scale = mScale.load();
    if (mSequence.load() == before)
      return size;
  }
}

} // namespace iplug
