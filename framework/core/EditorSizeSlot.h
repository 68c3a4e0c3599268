#pragma once
// An EditorSize shared between the UI thread and the host's state thread.
//
// A sequence lock over three atomics: a reader never sees the width of one
// store with the scale of another, and no mutex is involved. Writers exclude
// each other on the sequence word; readers retry while a write is under way.
// Both sides may yield the processor, so this is not for the audio thread.

#include <atomic>
#include <cstdint>

#include "EditorSize.h"

namespace iplug {

class EditorSizeSlot final
{
public:
  EditorSizeSlot() = default;
  EditorSizeSlot(const EditorSizeSlot&) = delete;
  EditorSizeSlot& operator=(const EditorSizeSlot&) = delete;
  EditorSizeSlot(EditorSizeSlot&&) = delete;
  EditorSizeSlot& operator=(EditorSizeSlot&&) = delete;

  // UI or state thread.
  void Store(const EditorSize& size) noexcept;
  // UI or state thread.
  EditorSize Load() const noexcept;

private:
  std::atomic<uint32_t> mSequence{0}; // odd while a store is in progress
  std::atomic<int> mWidth{0};
  std::atomic<int> mHeight{0};
  std::atomic<float> mScale{0.0f};
};

} // namespace iplug
