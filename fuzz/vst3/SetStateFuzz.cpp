// Feeds arbitrary bytes to the VST3 wrapper's state restore (IComponent::setState
// and IEditController::setComponentState) through a host stream whose read
// sizes, failures and seekability the first input byte chooses.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CreatePluginInstance.h"
#include "InProcessPlugin.h"
#include "MemoryStream.h"
#include "vst3/IPtr.h"

using namespace Steinberg;
using morvane::host::MemoryStream;

namespace {

// The stream a host hands over, shaped by the mode byte: bits 0-2 the read
// size (1 to 8 bytes) when bit 3 is set, bit 4 makes reads fail after a
// seek, bit 5 refuses seeking.
IPtr<MemoryStream> HostStream(const uint8_t* data, size_t size, uint8_t mode) {
  auto stream = IPtr<MemoryStream>::Adopt(new MemoryStream(std::vector<unsigned char>(data, data + size)));
  if (mode & 0x08) stream->SetReadLimit((mode & 0x07) + 1);
  stream->SetFailReadsAfterSeek((mode & 0x10) != 0);
  stream->SetSeekable((mode & 0x20) == 0);
  return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static morvane::host::InProcessPlugin plugin(CreatePluginInstance(nullptr));
  if (!plugin.Initialised()) std::abort();

  plugin.component->setState(HostStream(data + 1, size - 1, data[0]).get());
  plugin.controller->setComponentState(HostStream(data + 1, size - 1, data[0]).get());

  // Whatever was restored, the saved state keeps its shape: chunk plus word.
  auto saved = IPtr<MemoryStream>::Adopt(new MemoryStream);
  if (plugin.component->getState(saved.get()) != kResultOk || saved->Bytes().size() != 88) std::abort();
  return 0;
}
