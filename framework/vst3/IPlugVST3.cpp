/*
 * Connects a VST3 host to the plug-in: it answers the host's interface queries, describes the
 * busses and the single unit, and turns each process call into parameter updates followed by audio
 * processing. Set-up calls store the channel count, sample rate and block size that later blocks
 * rely on. process() also publishes its thread's id while it runs, and the methods that report
 * edits to the host compare against it, so that nothing is reported from inside a block. The host
 * context and component handler are held as counted references until terminate or destruction.
 */
#include "IPlugVST3.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "IPlugFormat.h"
#include "vst3/TextCopy.h"

namespace iplug {

using namespace Steinberg;
using namespace Steinberg::Vst;

// process() stores its thread's id and reads these without waiting.
static_assert(std::atomic<std::thread::id>::is_always_lock_free, "process() needs a lock-free thread id");
// ApplyParameterChanges stores the bypass value in such an atomic on the audio thread; a version
// that fell back on a lock could stall it.
static_assert(std::atomic<double>::is_always_lock_free, "process() needs lock-free doubles");

namespace {
// Frames of the processor's own buffers at most; longer host blocks are
// processed in slices of this size.
constexpr int kMaxBufferFrames = 1 << 16;

// NaN fails both comparisons and comes back unchanged, so ApplyParameterChanges tests isfinite
// before calling this.
double Clamp01(double v) noexcept { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
} // namespace

PluginHostInterface HostInterfaceOf(PluginFormatBase* plugin) { return plugin ? plugin->AsAudioProcessor() : nullptr; }

IPlugVST3::IPlugVST3(const InstanceInfo& info, const Config& config)
  : IPlugAPIBase(config)
  , IPlugProcessor(config)
  , mInfo(info)
{
}

// Covers a host that drops the object without calling terminate. After terminate both pointers are
// null, so no reference is given back twice.
IPlugVST3::~IPlugVST3()
{
  if (mComponentHandler)
    mComponentHandler->release();
  if (mHostContext)
    mHostContext->release();
}

// ---------------------------------------------------------------- FUnknown

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID _iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  if (_iid)
  {
    // FUnknown and IPluginBase through one fixed path, so the identity pointer never varies.
    if (IIDEquals(_iid, FUnknown::iid) || IIDEquals(_iid, Steinberg::IPluginBase::iid))
    {
      // Several bases derive from FUnknown, so a direct cast from this would be ambiguous; going
      // through IComponent picks one of them. The reference added here belongs to the caller.
      IComponent* c = this;
      c->addRef();
      *obj = IIDEquals(_iid, FUnknown::iid) ? static_cast<void*>(static_cast<FUnknown*>(c))
                                             : static_cast<void*>(static_cast<Steinberg::IPluginBase*>(c));
      return kResultOk;
    }
    // The chain stops at the first interface that matches. An interface added to the class must be
    // listed here too, or hosts cannot find it.
    if (QueryAs<IComponent>(this, _iid, obj) || QueryAs<IAudioProcessor>(this, _iid, obj) ||
        QueryAs<IEditController>(this, _iid, obj) || QueryAs<IEditController2>(this, _iid, obj) ||
        QueryAs<IUnitInfo>(this, _iid, obj) || QueryAs<IConnectionPoint>(this, _iid, obj) ||
        QueryAs<IMidiMapping>(this, _iid, obj) || QueryAs<ChannelContext::IInfoListener>(this, _iid, obj) ||
        QueryAs<IProcessContextRequirements>(this, _iid, obj))
      return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API IPlugVST3::addRef() { return mRefCount.AddRef(); }

uint32 PLUGIN_API IPlugVST3::release()
{
  // The count is kept in a local because the object, and mRefCount with it, is gone after the
  // delete.
  const uint32 n = mRefCount.Release();
  if (n == 0)
    delete this;
  return n;
}

// ---------------------------------------------------------------- IPluginBase

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
  // A host may initialise the single object once as component and once as
  // controller: the parameters are delivered on the first call only.
  if (mInitialized)
    return kResultOk;
  // The host may pass no context; when it does pass one, the reference taken here is given back in
  // terminate or the destructor.
  if (context)
  {
    context->addRef();
    mHostContext = context;
  }
  mInitialized = true;
  for (int i = 0; i < NParams(); ++i)
    OnParamChange(i, kReset);
  return kResultOk;
}

// Clearing mInitialized lets a later initialize take a new context and deliver the parameters
// again. exchange empties each pointer before the release, so a call that comes back in during it,
// or a second terminate, finds null.
tresult PLUGIN_API IPlugVST3::terminate()
{
  if (mComponentHandler)
    std::exchange(mComponentHandler, nullptr)->release();
  if (mHostContext)
    std::exchange(mHostContext, nullptr)->release();
  mInitialized = false;
  return kResultOk;
}

// ---------------------------------------------------------------- IComponent

tresult PLUGIN_API IPlugVST3::getControllerClassId(TUID) { return kNotImplemented; }

tresult PLUGIN_API IPlugVST3::setIoMode(IoMode) { return kNotImplemented; }

// Event busses count 0, since the plug-in takes no MIDI input.
int32 PLUGIN_API IPlugVST3::getBusCount(MediaType type, BusDirection dir)
{
  if (type == kAudio && (dir == kInput || dir == kOutput))
    return 1;
  return 0;
}

tresult PLUGIN_API IPlugVST3::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus)
{
  if (type != kAudio || index != 0 || (dir != kInput && dir != kOutput))
    return kInvalidArgument;
  // Zeroing first leaves no stale bytes in the host's struct, whatever fields are not set below.
  std::memset(&bus, 0, sizeof bus);
  bus.mediaType = kAudio;
  bus.direction = dir;
  // Both directions report the same count, because setBusArrangements accepts only matching input
  // and output.
  bus.channelCount = mChannels.load(std::memory_order_relaxed);
  CopyUtf8ToUtf16(bus.name, dir == kInput ? "Input" : "Output");
  bus.busType = kMain;
  bus.flags = BusInfo::kDefaultActive;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getRoutingInfo(RoutingInfo&, RoutingInfo&) { return kNotImplemented; }

// The request is checked but its state is not stored: ProcessSamples works out from each block's
// buffers what is connected.
tresult PLUGIN_API IPlugVST3::activateBus(MediaType type, BusDirection dir, int32 index, TBool)
{
  if (type != kAudio || index != 0 || (dir != kInput && dir != kOutput))
    return kInvalidArgument;
  return kResultOk;
}

// Nothing to do here: channels are reset by setupProcessing and by setProcessing(false).
tresult PLUGIN_API IPlugVST3::setActive(TBool) { return kResultOk; }

// ---------------------------------------------------------------- IAudioProcessor

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts)
{
  // One main input and one main output bus: mono -> mono or stereo -> stereo.
  // Anything else keeps the current arrangement, which the host then reads back.
  if (numIns != 1 || numOuts != 1 || !inputs || !outputs || inputs[0] != outputs[0])
    return kResultFalse;
  // Input and output are known to be equal by now, so testing the input is enough. A refused
  // layout returns without touching mChannels.
  if (inputs[0] == SpeakerArr::kMono)
    mChannels.store(1, std::memory_order_relaxed);
  else if (inputs[0] == SpeakerArr::kStereo)
    mChannels.store(2, std::memory_order_relaxed);
  else
    return kResultFalse;
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
  if (index != 0 || (dir != kInput && dir != kOutput))
    return kInvalidArgument;
  arr = mChannels.load(std::memory_order_relaxed) == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return (symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64) ? kResultTrue : kResultFalse;
}

// A negative latency must not reach the cast: -1 would turn into 4294967295 samples.
uint32 PLUGIN_API IPlugVST3::getLatencySamples()
{
  const int latency = IPlugProcessor::GetLatency();
  return latency > 0 ? static_cast<uint32>(latency) : 0u;
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  if (setup.symbolicSampleSize != kSample32 && setup.symbolicSampleSize != kSample64)
    return kInvalidArgument;
  // isfinite is needed beside the range test because NaN <= 0.0 is false. All checks come before
  // the first store, so a refused setup leaves the earlier one in force.
  if (!std::isfinite(setup.sampleRate) || setup.sampleRate <= 0.0 || setup.maxSamplesPerBlock <= 0)
    return kInvalidArgument;
  mSymbolicSampleSize.store(setup.symbolicSampleSize, std::memory_order_relaxed);
  SetSampleRate(setup.sampleRate);
  // A host maximum of 100000 frames is stored as 65536; 512 stays 512.
  SetBlockSize(setup.maxSamplesPerBlock < kMaxBufferFrames ? setup.maxSamplesPerBlock : kMaxBufferFrames);
  // Comes last so that the reset runs with the new rate and block size in place.
  ResetChannels();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setProcessing(TBool state)
{
  if (!state)
    ResetChannels();
  return kResultOk;
}

// Points at offsets 0, 64 and 128 with values 0.2, 0.5 and 0.9 lead to one change to 0.9, made
// before any audio of the block is processed. The offset 128 is only passed along to
// OnParamChange.
void IPlugVST3::ApplyParameterChanges(IParameterChanges& changes) noexcept
{
  const int32 nQueues = changes.getParameterCount();
  for (int32 q = 0; q < nQueues; ++q)
  {
    IParamValueQueue* queue = changes.getParameterData(q);
    if (!queue)
      continue;
    const int32 nPoints = queue->getPointCount();
    if (nPoints <= 0)
      continue;
    int32 offset = 0;
    ParamValue value = 0.0;
    // A queue whose point cannot be read, or is not finite, is skipped and its parameter keeps its
    // value.
    if (queue->getPoint(nPoints - 1, offset, value) != kResultTrue || !std::isfinite(value))
      continue;
    value = Clamp01(value);
    const ParamID id = queue->getParameterId();
    if (IsBypassId(id))
    {
      // The exact value is kept for the controller side, while the processor only gets on or off:
      // 0.7 is stored as 0.7 and switches bypass on.
      mBypassNormalized.store(value, std::memory_order_relaxed);
      SetBypassed(value >= 0.5);
    }
    else if (IParam* param = ParamForId(id))
    {
      // The parameter is set first, so OnParamChange already reads the new value. Ids that match
      // no parameter are dropped.
      param->SetNormalized(value);
      OnParamChange(static_cast<int>(id), kHost, offset);
    }
  }
}

// T must match the block's sample size, as it selects which member of the host's buffer union is
// read; process() makes that choice.
template <typename T>
void IPlugVST3::ProcessSamples(ProcessData& data) noexcept
{
  auto buffersOf = [](AudioBusBuffers& bus) -> T** {
    if constexpr (std::is_same<T, float>::value)
      return bus.channelBuffers32;
    else
      return bus.channelBuffers64;
  };
  // The main bus's channel pointers, at most two. A bus that is missing or
  // has no pointer array counts as unconnected; a null pointer leaves that
  // one channel unconnected (silent input, output not written), whichever
  // channel it is.
  auto gather = [&buffersOf](AudioBusBuffers* busses, int32 nBusses, T** out) -> int {
    if (!busses || nBusses <= 0)
      return 0;
    T** channels = buffersOf(busses[0]);
    if (!channels)
      return 0;
    // Further channels of a wider bus are ignored. A negative count skips the loop, which is why n
    // and not nCh is returned.
    const int32 nCh = busses[0].numChannels < 2 ? busses[0].numChannels : 2;
    int n = 0;
    for (; n < nCh; ++n)
      out[n] = channels[n];
    return n;
  };
  T* inputs[2] = {nullptr, nullptr};
  T* outputs[2] = {nullptr, nullptr};
  const int nIn = gather(data.inputs, data.numInputs, inputs);
  const int nOut = gather(data.outputs, data.numOutputs, outputs);
  // A block without samples still gets here, after its parameter changes have been applied; a
  // negative length counts as 0.
  ProcessBuffers<T>(inputs, nIn, outputs, nOut, data.numSamples > 0 ? data.numSamples : 0);
  // Marks no output channel as silent, so the host does not skip audio written here.
  if (data.outputs && data.numOutputs > 0)
    data.outputs[0].silenceFlags = 0;
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data)
{
  const int32 sampleSize = data.symbolicSampleSize;
  if (sampleSize != kSample32 && sampleSize != kSample64)
    return kInvalidArgument;
  // Set only after the size check, so the early return cannot leave an id behind. Parameter
  // changes follow it because OnParamChange may try to inform the host.
  mProcessThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
  if (data.inputParameterChanges)
    ApplyParameterChanges(*data.inputParameterChanges);
  if (sampleSize == kSample32)
    ProcessSamples<float>(data);
  else
    ProcessSamples<double>(data);
  // A default id equals no running thread's id, so edits made between blocks reach the host even
  // from the thread that ran process().
  mProcessThread.store(std::thread::id(), std::memory_order_relaxed);
  return kResultOk;
}

uint32 PLUGIN_API IPlugVST3::getTailSamples() { return kNoTail; }

// No flags are requested, and process() does not read the block's process context.
uint32 PLUGIN_API IPlugVST3::getProcessContextRequirements() { return 0; }

// ---------------------------------------------------------------- IEditController2, units, misc

tresult PLUGIN_API IPlugVST3::setKnobMode(KnobMode) { return kResultFalse; }
tresult PLUGIN_API IPlugVST3::openHelp(TBool) { return kResultFalse; }
tresult PLUGIN_API IPlugVST3::openAboutBox(TBool) { return kResultFalse; }

int32 PLUGIN_API IPlugVST3::getUnitCount() { return 1; }

// The single unit is the root, so index 0 is the only valid one and it has no parent or program
// list.
tresult PLUGIN_API IPlugVST3::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
  if (unitIndex != 0)
    return kInvalidArgument;
  std::memset(&info, 0, sizeof info);
  info.id = kRootUnitId;
  info.parentUnitId = kNoParentUnitId;
  CopyUtf8ToUtf16(info.name, "Root");
  info.programListId = kNoProgramListId;
  return kResultOk;
}

int32 PLUGIN_API IPlugVST3::getProgramListCount() { return 0; }
tresult PLUGIN_API IPlugVST3::getProgramListInfo(int32, ProgramListInfo&) { return kInvalidArgument; }
tresult PLUGIN_API IPlugVST3::getProgramName(ProgramListID, int32, String128) { return kInvalidArgument; }
tresult PLUGIN_API IPlugVST3::getProgramInfo(ProgramListID, int32, Vst::CString, String128) { return kResultFalse; }
tresult PLUGIN_API IPlugVST3::hasProgramPitchNames(ProgramListID, int32) { return kResultFalse; }
tresult PLUGIN_API IPlugVST3::getProgramPitchName(ProgramListID, int32, int16, String128) { return kResultFalse; }
UnitID PLUGIN_API IPlugVST3::getSelectedUnit() { return kRootUnitId; }
tresult PLUGIN_API IPlugVST3::selectUnit(UnitID unitId) { return unitId == kRootUnitId ? kResultTrue : kResultFalse; }

// With one unit, every bus and channel belongs to the root, so the arguments are not examined.
tresult PLUGIN_API IPlugVST3::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID& unitId)
{
  unitId = kRootUnitId;
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3::setUnitProgramData(int32, int32, IBStream*) { return kNotImplemented; }

// Component and controller are this same object and share their members, so the peer is accepted
// but not kept.
tresult PLUGIN_API IPlugVST3::connect(IConnectionPoint*) { return kResultOk; }
tresult PLUGIN_API IPlugVST3::disconnect(IConnectionPoint*) { return kResultOk; }
tresult PLUGIN_API IPlugVST3::notify(IMessage*) { return kResultFalse; }

tresult PLUGIN_API IPlugVST3::getMidiControllerAssignment(int32, int16, CtrlNumber, ParamID&) { return kResultFalse; }

tresult PLUGIN_API IPlugVST3::setChannelContextInfos(IAttributeList*) { return kResultTrue; }

// ---------------------------------------------------------------- host informing (UI thread)

void IPlugVST3::BeginInformHostOfParamChange(int idx)
{
  // Relaxed order is enough: a thread sees its own store, and another thread's id never equals its
  // own. A negative index would wrap to a huge ParamID, so it is dropped.
  if (mComponentHandler && idx >= 0 && mProcessThread.load(std::memory_order_relaxed) != std::this_thread::get_id())
    mComponentHandler->beginEdit(static_cast<ParamID>(idx));
}

void IPlugVST3::InformHostOfParamChange(int idx, double normalized)
{
  // Only the UI thread talks to the host; a call made from inside process()
  // (the audio thread) is not passed on.
  if (mComponentHandler && idx >= 0 && mProcessThread.load(std::memory_order_relaxed) != std::this_thread::get_id())
    mComponentHandler->performEdit(static_cast<ParamID>(idx), normalized);
}

void IPlugVST3::EndInformHostOfParamChange(int idx)
{
  // Uses the same test as the begin call, so that a gesture is either reported with both ends or
  // not at all when made on one thread outside process().
  if (mComponentHandler && idx >= 0 && mProcessThread.load(std::memory_order_relaxed) != std::this_thread::get_id())
    mComponentHandler->endEdit(static_cast<ParamID>(idx));
}

} // namespace iplug
