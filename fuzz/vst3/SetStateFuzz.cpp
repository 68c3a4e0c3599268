// Feeds arbitrary bytes to the VST3 wrapper's state restore (IComponent::setState
// and IEditController::setComponentState) through a host stream whose read
// sizes, failures and seekability the first input byte chooses.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CreatePluginInstance.h"
#include "vst3/Component.h"
#include "vst3/EditController.h"
#include "vst3/IPtr.h"

using namespace Steinberg;

namespace {

// A host stream over a copy of the input, with its behaviour set by mode bits: bit 3 caps each
// read at the low three bits plus one, bit 4 fails reads once a seek was counted, bit 5 refuses
// seeks. Mode 0x0A, for example, hands out at most 3 bytes per call, so a reader must loop to get
// the rest.
class FuzzStream final : public IBStream {
 public:
  FuzzStream(const uint8_t* data, size_t size, uint8_t mode) : mBytes(data, data + size), mMode(mode) {}
  FuzzStream(const FuzzStream&) = delete;
  FuzzStream& operator=(const FuzzStream&) = delete;
  virtual ~FuzzStream() = default;

  tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
    *obj = nullptr;
    return kNoInterface;
  }
  // The count is fixed because the stream lives on the stack of the fuzz entry point; a release
  // must not delete it.
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }

  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override {
    if (numBytesRead) *numBytesRead = 0;
    if ((mMode & 0x10) && mSeeks > 0) return kResultFalse;  // failing read after a seek
    size_t n = numBytes > 0 ? static_cast<size_t>(numBytes) : 0;
    const size_t limit = (mMode & 0x07) + 1;                 // 1..8 bytes or all
    if ((mMode & 0x08) && n > limit) n = limit;
    // Seeking past the end is allowed, so this test comes first: the subtraction below would wrap
    // around for such a position. At the end a read succeeds with zero bytes.
    if (mPos >= mBytes.size()) n = 0;
    else if (n > mBytes.size() - mPos) n = mBytes.size() - mPos;
    if (n) std::memcpy(buffer, mBytes.data() + mPos, n);
    mPos += n;
    if (numBytesRead) *numBytesRead = static_cast<int32>(n);
    return kResultOk;
  }
  tresult PLUGIN_API write(void*, int32, int32* written) override {
    if (written) *written = 0;
    return kResultFalse;
  }
  tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override {
    // Refused before the count goes up, so bit 4 has no effect when bit 5 is set.
    if (mMode & 0x20) return kNotImplemented;
    ++mSeeks;
    const int64 base = mode == kIBSeekCur ? static_cast<int64>(mPos) : mode == kIBSeekEnd ? static_cast<int64>(mBytes.size()) : 0;
    if (base + pos < 0) return kInvalidArgument;
    mPos = static_cast<size_t>(base + pos);
    if (result) *result = base + pos;
    return kResultOk;
  }
  tresult PLUGIN_API tell(int64* pos) override {
    if (pos) *pos = static_cast<int64>(mPos);
    return kResultOk;
  }

 private:
  std::vector<uint8_t> mBytes;
  size_t mPos = 0;
  uint8_t mMode;
  int mSeeks = 0;
};

// Collects what the plug-in saves; it can only append, since reads fail and seeks are not
// implemented.
class SinkStream final : public IBStream {
 public:
  SinkStream() = default;
  SinkStream(const SinkStream&) = delete;
  SinkStream& operator=(const SinkStream&) = delete;
  virtual ~SinkStream() = default;
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }
  tresult PLUGIN_API read(void*, int32, int32* got) override {
    if (got) *got = 0;
    return kResultFalse;
  }
  tresult PLUGIN_API write(void* buffer, int32 n, int32* written) override {
    const auto* b = static_cast<const uint8_t*>(buffer);
    if (n > 0) bytes.insert(bytes.end(), b, b + n);
    if (written) *written = n;
    return kResultOk;
  }
  tresult PLUGIN_API seek(int64, int32, int64*) override { return kNotImplemented; }
  tresult PLUGIN_API tell(int64* pos) override {
    if (pos) *pos = static_cast<int64>(bytes.size());
    return kResultOk;
  }
  std::vector<uint8_t> bytes;
};

}  // namespace

// One plug-in instance serves every input in the process, so the state left by one run is the
// starting point of the next. A missing interface or a failed initialisation aborts, since nothing
// could be tested without them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static FUnknown* instance = CreatePluginInstance(nullptr);
  static auto component = IPtr<Vst::IComponent>::Query(instance);
  static auto controller = IPtr<Vst::IEditController>::Query(instance);
  static const bool initialised = component && component->initialize(nullptr) == kResultOk;
  if (!initialised || !controller) std::abort();

  FuzzStream state(data + 1, size - 1, data[0]);
  // The result is ignored because arbitrary bytes may be rejected; a crash or the size check below
  // is what counts.
  component->setState(&state);
  // A second stream over the same bytes, since the position and seek count of the first may have
  // moved.
  FuzzStream again(data + 1, size - 1, data[0]);
  controller->setComponentState(&again);

  // Whatever was restored, the saved state keeps its shape: chunk plus word.
  SinkStream saved;
  if (component->getState(&saved) != kResultOk || saved.bytes.size() != 88) std::abort();
  return 0;
}
