// CACFUnknown: the reference count behind every object the module hands to
// the host, and the module-wide count of such objects that ACFCanUnloadNow
// reads. A new object starts with one reference. Any thread.
#pragma once

#include <atomic>
#include <cstdint>

class CACFUnknown
{
public:
  CACFUnknown(const CACFUnknown&) = delete;
  CACFUnknown& operator=(const CACFUnknown&) = delete;

  static int32_t LiveObjectCount() noexcept;

protected:
  CACFUnknown() noexcept;
  ~CACFUnknown();

  uint32_t InternalAddRef() noexcept;
  // Returns the count left; the caller deletes the object at 0.
  uint32_t InternalRelease() noexcept;

private:
  std::atomic<uint32_t> mRefCount{1};
};
