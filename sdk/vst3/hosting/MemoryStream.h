#pragma once
// A growable in-memory byte stream (IBStream, ISizeableStream) for state
// saving and restoring: the one stream of the host, the tests and the fuzz
// targets. Tests can limit each read, refuse seeking, or make reads fail once
// the stream has been repositioned.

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
  // seek answers kNotImplemented; every read after the first seek reports
  // failure; every read from the given position on reports failure; a read
  // that reaches the end (fewer bytes there than asked) reports failure after
  // delivering what there is, as some hosts' streams signal the end.
  void SetReadLimit(int maxBytesPerRead) { mReadLimit = maxBytesPerRead; }
  void SetSeekable(bool seekable) { mSeekable = seekable; }
  void SetFailReadsAfterSeek(bool fail) { mFailReadsAfterSeek = fail; }
  void SetFailReadsFrom(long long position) { mFailFrom = position; }
  void SetFailReadsAtEnd(bool fail) { mFailAtEnd = fail; }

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
  bool mSeekable = true;
  bool mFailReadsAfterSeek = false;
  bool mSeeked = false;
  long long mFailFrom = -1;
  bool mFailAtEnd = false;

  MORVANE_HOST_REFCOUNT
};

}  // namespace morvane::host
