/*
 * Keeps a byte vector and one position that reads, writes and seeks share, so a read after a write
 * continues behind the written bytes unless the caller seeks back. Reads stop at the vector's end,
 * writes grow it, and a seek may pass the end without changing the size.
 */
#include "MemoryStream.h"

#include <cstring>

namespace morvane::host {

using namespace Steinberg;

tresult PLUGIN_API MemoryStream::queryInterface(const TUID _iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (_iid && (QueryAs<IBStream>(this, _iid, obj) || QueryAs<ISizeableStream>(this, _iid, obj)))
    return kResultOk;
  if (_iid && IIDEquals(_iid, FUnknown::iid)) {
    // FUnknown is a base of both interfaces, so the conversion has to name one path; always taking
    // IBStream gives the same identity pointer on every query.
    IBStream* s = this;
    s->addRef();
    *obj = static_cast<FUnknown*>(s);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
  if (numBytesRead) *numBytesRead = 0;
  if (numBytes < 0 || (!buffer && numBytes > 0)) return kInvalidArgument;
  if (mFailReadsAfterSeek && mSeeked) return kResultFalse;
  // Only the starting position counts: a read that begins below mFailFrom may run past it and
  // still succeed.
  if (mFailFrom >= 0 && static_cast<long long>(mPos) >= mFailFrom) return kResultFalse;
  size_t n = static_cast<size_t>(numBytes);
  if (mReadLimit > 0 && n > static_cast<size_t>(mReadLimit)) n = static_cast<size_t>(mReadLimit);
  const size_t left = mPos < mBytes.size() ? mBytes.size() - mPos : 0;
  // Must be worked out before n is cut to left. With 3 bytes left and 8 asked, it is true without
  // a limit but false under a read limit of 2, since that read stops short of the end.
  const bool reachesEnd = left < static_cast<size_t>(numBytes) && n >= left;
  if (n > left) n = left;
  if (n > 0) std::memcpy(buffer, mBytes.data() + mPos, n);
  mPos += n;
  if (numBytesRead) *numBytesRead = static_cast<int32>(n);
  return mFailAtEnd && reachesEnd ? kResultFalse : kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
  if (numBytesWritten) *numBytesWritten = 0;
  if (numBytes < 0 || (!buffer && numBytes > 0)) return kInvalidArgument;
  const size_t n = static_cast<size_t>(numBytes);
  // After a seek past the end the gap is filled with zeros: 4 bytes, position 6 and a write of 2
  // give 8 bytes, with bytes 4 and 5 zero.
  if (mPos + n > mBytes.size()) mBytes.resize(mPos + n);
  if (n > 0) std::memcpy(mBytes.data() + mPos, buffer, n);
  mPos += n;
  if (numBytesWritten) *numBytesWritten = numBytes;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result) {
  if (!mSeekable) return kNotImplemented;
  mSeeked = true;
  int64 base = 0;
  if (mode == kIBSeekCur) base = static_cast<int64>(mPos);
  else if (mode == kIBSeekEnd) base = static_cast<int64>(mBytes.size());
  else if (mode != kIBSeekSet) return kInvalidArgument;
  const int64 target = base + pos;
  if (target < 0) return kInvalidArgument;
  mPos = static_cast<size_t>(target);
  if (result) *result = target;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos) {
  if (!pos) return kInvalidArgument;
  *pos = static_cast<int64>(mPos);
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::getStreamSize(int64& size) {
  size = static_cast<int64>(mBytes.size());
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::setStreamSize(int64 size) {
  if (size < 0) return kInvalidArgument;
  mBytes.resize(static_cast<size_t>(size));
  return kResultOk;
}

}  // namespace morvane::host
