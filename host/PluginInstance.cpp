/*
 * Holds a plug-in's component, edit controller and audio processor, all obtained from one object,
 * and takes them through the VST3 life cycle. The order is Create, Start, process calls, Stop,
 * Destroy; Destroy runs Stop itself and Create begins with Destroy, so an instance can be used
 * again. Parameter changes gather in one shared pool, which the next process call or Flush hands
 * over and then empties. The process calls use the processor without testing it, so they need a
 * successful Start first.
 */
#include "PluginInstance.h"

#include <cctype>
#include <cstring>

#include "MemoryStream.h"
#include "vst3/TextCopy.h"

namespace morvane::host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
// Works byte by byte, so in the default C locale only A to Z change and other UTF-8 letters must
// match exactly.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// The pool is sized for 64 different parameters with 16 points each per block; QueueChange returns
// false once no queue is left for a new parameter.
PluginInstance::PluginInstance()
    : mHostApp(IPtr<HostApplication>::Adopt(new HostApplication)),
      mHandler(IPtr<ComponentHandler>::Adopt(new ComponentHandler)),
      mChanges(IPtr<ParameterChanges>::Adopt(new ParameterChanges(64, 16))) {}

PluginInstance::~PluginInstance() { Destroy(); }

bool PluginInstance::Create(IPluginFactory& factory, std::string& error) {
  Destroy();
  const int32 n = factory.countClasses();
  for (int32 i = 0; i < n; ++i) {
    PClassInfo info{};
    if (factory.getClassInfo(i, &info) != kResultOk) continue;
    // The category is a fixed-size field that may lack a closing zero, so it is copied into a
    // zeroed buffer one byte longer before strcmp reads it.
    char category[sizeof info.category + 1] = {};
    std::memcpy(category, info.category, sizeof info.category);
    if (std::strcmp(category, kVstAudioEffectClass) != 0) continue;
    void* obj = nullptr;
    // A failure here ends the search; later audio effect classes are not tried.
    if (factory.createInstance(info.cid, IComponent::iid.data(), &obj) != kResultOk || !obj) {
      error = "the factory could not create the audio effect";
      return false;
    }
    mComponent = IPtr<IComponent>::Adopt(static_cast<IComponent*>(obj));
    break;
  }
  if (!mComponent) {
    error = "the module offers no audio effect class";
    return false;
  }
  if (mComponent->initialize(mHostApp.get()) != kResultOk) {
    // Released directly, without terminate, because initialize did not succeed.
    mComponent.reset();
    error = "the plug-in refused to initialise";
    return false;
  }
  mInitialized = true;
  mController = IPtr<IEditController>::Query(mComponent.get());
  mProcessor = IPtr<IAudioProcessor>::Query(mComponent.get());
  // A plug-in whose controller is a separate class stops here. mInitialized is already set, so
  // Destroy also calls terminate.
  if (!mController || !mProcessor) {
    Destroy();
    error = "the plug-in is not a single-component effect with an audio processor";
    return false;
  }
  mController->setComponentHandler(mHandler.get());
  return true;
}

bool PluginInstance::Start(int channels, int symbolicSampleSize, int maxBlock, double sampleRate,
                           std::string& error) {
  if (!mProcessor) {
    error = "no plug-in";
    return false;
  }
  // A count other than 1 becomes 2, and ProcessBlock later reads that many channel pointers.
  mChannels = channels == 1 ? 1 : 2;
  mSampleSize = symbolicSampleSize;
  if (mProcessor->canProcessSampleSize(symbolicSampleSize) != kResultTrue) {
    error = "the plug-in cannot process this sample size";
    return false;
  }
  SpeakerArrangement arr = mChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
  SpeakerArrangement outArr = arr;
  if (mProcessor->setBusArrangements(&arr, 1, &outArr, 1) != kResultTrue) {
    error = "the plug-in does not accept this channel layout";
    return false;
  }
  // Busses and set-up are settled while the component is inactive; then it is activated, and
  // processing is switched on last.
  mComponent->activateBus(kAudio, kInput, 0, 1);
  mComponent->activateBus(kAudio, kOutput, 0, 1);
  ProcessSetup setup{};
  setup.processMode = kOffline;
  setup.symbolicSampleSize = symbolicSampleSize;
  setup.maxSamplesPerBlock = maxBlock;
  setup.sampleRate = sampleRate;
  if (mProcessor->setupProcessing(setup) != kResultOk) {
    error = "the plug-in refused the processing set-up";
    return false;
  }
  mComponent->setActive(1);
  mProcessor->setProcessing(1);
  // Set only at the very end, so after a Start that failed on a fresh instance Stop has nothing to
  // undo.
  mProcessing = true;
  return true;
}

// Reverses the last two steps of Start. The flag makes a second call do nothing, which lets
// Destroy call it unconditionally.
void PluginInstance::Stop() {
  if (!mProcessing) return;
  mProcessor->setProcessing(0);
  mComponent->setActive(0);
  mProcessing = false;
}

// Copes with a partly built instance, since each step tests what exists. The handler is detached
// while the controller is still held, the two extra interfaces are released before terminate, and
// the component goes last.
void PluginInstance::Destroy() {
  Stop();
  if (mController) mController->setComponentHandler(nullptr);
  mController.reset();
  mProcessor.reset();
  if (mComponent && mInitialized) mComponent->terminate();
  mInitialized = false;
  mComponent.reset();
}

bool PluginInstance::QueueChange(ParamID id, int32 offset, double normalized) {
  return mChanges->Add(id, offset, normalized);
}

// T must match the sample size given to Start, and n must not exceed its maxBlock. The buffers
// stay the caller's; only pointers to them are passed on.
template <typename T>
tresult PluginInstance::ProcessBlock(T** in, T** out, int n) {
  AudioBusBuffers inBus{};
  AudioBusBuffers outBus{};
  inBus.numChannels = mChannels;
  outBus.numChannels = mChannels;
  if constexpr (sizeof(T) == 4) {
    inBus.channelBuffers32 = in;
    outBus.channelBuffers32 = out;
  } else {
    inBus.channelBuffers64 = in;
    outBus.channelBuffers64 = out;
  }
  ProcessData data{};
  data.processMode = kOffline;
  data.symbolicSampleSize = sizeof(T) == 4 ? kSample32 : kSample64;
  data.numSamples = n;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;
  data.inputParameterChanges = mChanges.get();
  const tresult r = mProcessor->process(data);
  // Cleared even when process fails, so the same changes are not sent again with the next block.
  mChanges->Clear();
  return r;
}

tresult PluginInstance::Process32(float** in, float** out, int n) { return ProcessBlock(in, out, n); }
tresult PluginInstance::Process64(double** in, double** out, int n) { return ProcessBlock(in, out, n); }

tresult PluginInstance::Flush() {
  // Zero initialisation leaves the frame and bus counts at 0, so only the queued changes reach the
  // plug-in.
  ProcessData data{};
  data.processMode = kOffline;
  data.symbolicSampleSize = mSampleSize;
  data.inputParameterChanges = mChanges.get();
  const tresult r = mProcessor->process(data);
  mChanges->Clear();
  return r;
}

// On failure bytes keeps its earlier contents.
bool PluginInstance::SaveState(std::vector<unsigned char>& bytes) {
  if (!mComponent) return false;
  auto stream = IPtr<MemoryStream>::Adopt(new MemoryStream);
  if (mComponent->getState(stream.get()) != kResultOk) return false;
  bytes = stream->Bytes();
  return true;
}

bool PluginInstance::LoadState(const std::vector<unsigned char>& bytes) {
  if (!mComponent || !mController) return false;
  auto forComponent = IPtr<MemoryStream>::Adopt(new MemoryStream(bytes));
  if (mComponent->setState(forComponent.get()) != kResultOk) return false;
  // A second stream, because the component's reading has moved the position of the first. If the
  // controller then refuses, false is returned although the component already has the new state.
  auto forController = IPtr<MemoryStream>::Adopt(new MemoryStream(bytes));
  return mController->setComponentState(forController.get()) == kResultOk;
}

std::vector<ParameterDescription> PluginInstance::Parameters() {
  std::vector<ParameterDescription> out;
  if (!mController) return out;
  const int32 n = mController->getParameterCount();
  for (int32 i = 0; i < n; ++i) {
    ParameterInfo info{};
    // A parameter that gives no information is skipped, so a position in the list can differ from
    // the controller's index; use the id to refer to a parameter.
    if (mController->getParameterInfo(i, info) != kResultOk) continue;
    out.push_back({info.id, Utf16ToUtf8(info.title, 128), Utf16ToUtf8(info.units, 128), info.stepCount,
                   info.defaultNormalizedValue, info.flags});
  }
  return out;
}

bool PluginInstance::FindParameter(const std::string& title, ParamID& id) {
  const std::string want = Lower(title);
  for (const ParameterDescription& p : Parameters()) {
    // Parameters without a title are passed over, so an empty name finds nothing.
    if (!p.title.empty() && Lower(p.title) == want) {
      id = p.id;
      return true;
    }
  }
  return false;
}

bool PluginInstance::ValueFromText(ParamID id, const std::string& text, double& normalized) {
  if (!mController) return false;
  // The plug-in takes the text in a field of 128 UTF-16 units; a longer text
  // would be cut there and could read as a different, valid value.
  if (text.size() > 127) return false;
  // UTF-8 needs at least one byte per UTF-16 unit, so 127 bytes fill at most 127 units and leave
  // room for the closing zero.
  char16 wide[128];
  CopyUtf8ToUtf16(wide, text.c_str());
  ParamValue v = 0.0;
  if (mController->getParamValueByString(id, wide, v) != kResultTrue) return false;
  normalized = v;
  return true;
}

bool PluginInstance::TextFromValue(ParamID id, double normalized, std::string& text) {
  if (!mController) return false;
  String128 wide{};
  if (mController->getParamStringByValue(id, normalized, wide) != kResultOk) return false;
  text = Utf16ToUtf8(wide, 128);
  return true;
}

// Without a controller the normalized value comes back unchanged.
double PluginInstance::PlainFromNormalized(ParamID id, double normalized) {
  return mController ? mController->normalizedParamToPlain(id, normalized) : normalized;
}

}  // namespace morvane::host
