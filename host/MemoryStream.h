#pragma once
// A growable in-memory byte stream (IBStream, ISizeableStream) for state
// saving and restoring. Tests can make it fail reads or limit each read.

#include <cstddef>
#include <vector>

#include "HostObject.h"
#include "vst3/Stream.h"

namespace morvane::host {

class MemoryStream final : public Steinberg::IBStream, public Steinberg::ISizeableStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<unsigned char> bytes) : mBytes(std::move(bytes)) {}
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  virtual ~MemoryStream() = default;

  const std::vector<unsigned char>& Bytes() const { return mBytes; }
  // Test hooks: every read delivers at most this many bytes (0 = no limit);
  // reads at or after this position report failure (-1 = never).
  void SetReadLimit(int maxBytesPerRead) { mReadLimit = maxBytesPerRead; }
  void SetFailReadsFrom(long long position) { mFailFrom = position; }
  void SetSeekable(bool seekable) { mSeekable = seekable; }

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
  Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                      Steinberg::int32* numBytesWritten) override;
  Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
  Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;
  Steinberg::tresult PLUGIN_API getStreamSize(Steinberg::int64& size) override;
  Steinberg::tresult PLUGIN_API setStreamSize(Steinberg::int64 size) override;

 private:
  std::vector<unsigned char> mBytes;
  size_t mPos = 0;
  int mReadLimit = 0;
  long long mFailFrom = -1;
  bool mSeekable = true;

  MORVANE_HOST_REFCOUNT
};

}  // namespace morvane::host
