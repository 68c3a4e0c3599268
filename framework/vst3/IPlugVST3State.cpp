// IPlugVST3: saving and restoring the component's state (state thread).
//
// The host's stream holds the plug-in's chunk followed by the wrapper's
// bypass word (little-endian int32, 1 = on). A restore reads the whole
// stream, lets the plug-in read its chunk, reads the bypass word after the
// chunk, and refreshes the editor. A restore that reports failure (a stream
// that fails before the whole state is in, a state cut short) leaves every
// value as it was.

#include <cstring>
#include <limits>

#include "IPlugVST3.h"
#include "IPlugVST3StreamIO.h"

namespace iplug {

using namespace Steinberg;
using namespace Steinberg::Vst;

// ---------------------------------------------------------------- save

bool IPlugVST3::BuildState(IByteChunk& out) const
{
  if (!WriteStateChunk(out))
    return false;
  const int32_t word = GetBypassed() ? 1 : 0;
  out.Put(&word);
  return true;
}

tresult IPlugVST3::ComponentGetState(IBStream* state)
{
  if (!state)
    return kInvalidArgument;
  IByteChunk chunk;
  if (!BuildState(chunk))
    return kResultFalse;
  return IPlugVST3StreamIO::WriteAll(*state, chunk.GetData(), chunk.Size()) ? kResultOk : kResultFalse;
}

// ---------------------------------------------------------------- restore

int64 IPlugVST3::StateStart(IBStream& stream)
{
  int64 start = 0;
  // A position no stream can have (negative, or so large that the state's
  // offsets would overflow it) is not believed.
  if (stream.tell(&start) != kResultOk || start < 0 || start > std::numeric_limits<int64>::max() / 2)
    start = 0;
  return start;
}

bool IPlugVST3::ReadBypassWord(const IByteChunk& chunk, int pos, IBStream& stream, int64 start, int32_t& word)
{
  // The word starts as 0 and missing bytes count as 0.
  word = 0;
  unsigned char bytes[4] = {0, 0, 0, 0};
  if (stream.seek(start + pos, IBStream::kIBSeekSet, nullptr) == kResultOk)
  {
    if (!IPlugVST3StreamIO::ReadUpTo(stream, bytes, 4))
      return false;
  }
  else
  {
    // A stream that cannot seek: the same bytes are in the chunk.
    for (int i = 0; i < 4 && pos + i < chunk.Size(); ++i)
      bytes[i] = chunk.GetData()[pos + i];
  }
  word = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                              (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
  return true;
}

tresult IPlugVST3::ApplyState(const IByteChunk& chunk, IBStream& stream, int64 start)
{
  // Everything is read before anything is applied, so a refused restore
  // leaves every value as it was and the audio thread never sees half a
  // state. A chunk shorter than the state this build writes was cut short:
  // restoring it would put made-up values into some parameters.
  IByteChunk current;
  if (!WriteStateChunk(current) || chunk.Size() < current.Size())
    return kResultFalse;
  int32_t word = 0;
  if (!ReadBypassWord(chunk, current.Size(), stream, start, word))
    return kResultFalse;
  if (ReadStateChunk(chunk, 0) != current.Size())
    return kResultFalse;
  // The parameter objects are shared by the processor and controller sides of
  // this one object, so the read above already updated the host-side values.
  const bool bypass = word != 0;
  mBypassNormalized.store(bypass ? 1.0 : 0.0, std::memory_order_relaxed);
  SetBypassed(bypass);
  RefreshEditorControls();
  return kResultOk;
}

bool IPlugVST3::ReadHostState(IBStream& stream, IByteChunk& chunk, int64& start) const
{
  start = StateStart(stream);
  if (IPlugVST3StreamIO::ReadWhole(stream, chunk))
    return true;
  // Some hosts' streams report failure for the read that reaches the end.
  // Once the bytes read hold a whole state, nothing the state needs is missing.
  IByteChunk whole;
  return BuildState(whole) && chunk.Size() >= whole.Size();
}

tresult IPlugVST3::ComponentSetState(IBStream* state)
{
  if (!state)
    return kInvalidArgument;
  int64 start = 0;
  IByteChunk chunk;
  // A read that reports failure before the whole state is in leaves the
  // state unknown: nothing is applied.
  if (!ReadHostState(*state, chunk, start))
    return kResultFalse;
  return ApplyState(chunk, *state, start);
}

// ---------------------------------------------------------------- controller side

// The host hands the controller the component's state after IComponent::setState
// (and Ardour also right after creation, with the state it just read). In this
// one object the processor side already holds that state, so a state equal to
// the current one only refreshes the editor: nothing is delivered to the audio
// side a second time. A different state (a host restoring the controller
// alone) is applied in full, exactly as setState would.
tresult PLUGIN_API IPlugVST3::setComponentState(IBStream* state)
{
  if (!state)
    return kInvalidArgument;
  int64 start = 0;
  IByteChunk incoming;
  if (!ReadHostState(*state, incoming, start))
    return kResultFalse;
  IByteChunk current;
  if (BuildState(current) && current.Size() == incoming.Size() &&
      (current.Size() == 0 || std::memcmp(current.GetData(), incoming.GetData(), static_cast<size_t>(current.Size())) == 0))
  {
    RefreshEditorControls();
    return kResultOk;
  }
  return ApplyState(incoming, *state, start);
}

tresult IPlugVST3::ControllerSetState(IBStream*) { return kResultOk; }

tresult IPlugVST3::ControllerGetState(IBStream*) { return kResultOk; }

void IPlugVST3::RefreshEditorControls() noexcept
{
  for (int i = 0; i < NParams(); ++i)
    if (const IParam* p = GetParam(i))
      PublishValueToBoundControls(i, p->GetNormalized());
}

} // namespace iplug
