#pragma once
// A growable, unaligned byte chunk holding values little-endian on every platform.
//
// Writes append at the end and return the new size. Reads take a position and
// return the position after the value, or -1 when pos is negative or the value
// does not lie wholly inside the chunk; a failed read yields the value 0. A
// read from position -1 therefore fails as well, so once a read has failed
// every later read in the same sequence fails and nothing is read from a
// shifted position. Not for the audio thread: appending allocates.

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace iplug {

class IByteChunk final
{
public:
  IByteChunk() = default;

  // Appends n bytes; returns the new size (unchanged for n <= 0 or no data).
  int PutBytes(const void* data, int n)
  {
    if (data != nullptr && n > 0)
    {
      const auto* bytes = static_cast<const uint8_t*>(data);
      mBytes.insert(mBytes.end(), bytes, bytes + n);
    }
    return Size();
  }

  // Reads n bytes at pos into data; returns pos + n, or -1 (data zeroed) on failure.
  int GetBytes(void* data, int n, int pos) const
  {
    if (n < 0 || pos < 0 || static_cast<int64_t>(pos) + n > static_cast<int64_t>(Size()))
    {
      if (data != nullptr && n > 0)
        std::memset(data, 0, static_cast<size_t>(n));
      return -1;
    }
    if (n > 0)
      std::memcpy(data, mBytes.data() + pos, static_cast<size_t>(n));
    return pos + n;
  }

  template <typename T>
  int Put(const T* value)
  {
    static_assert(std::is_arithmetic<T>::value, "IByteChunk holds arithmetic values");
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, value, sizeof(T));
    ToLittleEndian(bytes, sizeof(T));
    return PutBytes(bytes, static_cast<int>(sizeof(T)));
  }

  template <typename T>
  int Get(T* value, int pos) const
  {
    static_assert(std::is_arithmetic<T>::value, "IByteChunk holds arithmetic values");
    uint8_t bytes[sizeof(T)];
    const int next = GetBytes(bytes, static_cast<int>(sizeof(T)), pos);
    ToLittleEndian(bytes, sizeof(T));
    std::memcpy(value, bytes, sizeof(T));
    return next;
  }

  // Appends the whole of another chunk; returns the new size.
  int PutChunk(const IByteChunk& other) { return PutBytes(other.GetData(), other.Size()); }

  int Size() const noexcept { return static_cast<int>(mBytes.size()); }
  uint8_t* GetData() noexcept { return mBytes.empty() ? nullptr : mBytes.data(); }
  const uint8_t* GetData() const noexcept { return mBytes.empty() ? nullptr : mBytes.data(); }
  void Clear() noexcept { mBytes.clear(); }
  // New size in bytes (negative counts as 0); added bytes are 0. Returns the size.
  int Resize(int newSize)
  {
    mBytes.resize(newSize > 0 ? static_cast<size_t>(newSize) : 0u, 0);
    return Size();
  }

private:
  // Reverses the bytes on big-endian hosts; a no-op on little-endian ones.
  static void ToLittleEndian(uint8_t* bytes, size_t n) noexcept
  {
#if defined(__BYTE_ORDER__) && (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)
    for (size_t i = 0; i < n / 2; ++i)
    {
      const uint8_t t = bytes[i];
      bytes[i] = bytes[n - 1 - i];
      bytes[n - 1 - i] = t;
    }
#else
    (void)bytes;
    (void)n;
#endif
  }

  std::vector<uint8_t> mBytes;
};

} // namespace iplug
