// The VST3 wrapper around a small recording plug-in: what reaches
// OnParamChange, ProcessAudioBlock and ResetChannels for each host call, and
// what goes back to the host's component handler.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ComponentHandler.h"
#include "IPlugVST3.h"
#include "MemoryStream.h"
#include "ParameterChanges.h"
#include "vst3/IPtr.h"
#include "vst3/TextCopy.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using morvane::host::ComponentHandler;
using morvane::host::MemoryStream;
using morvane::host::ParameterChanges;

namespace {

// Drives the wrapper through the interfaces a host queries and compares the calls that reach the
// plug-in with an expected list. RecordingPlugin appends an Event in each of its overrides, and
// Fixture holds the one plug-in object with three interface pointers to it. Tests that look at
// later calls clear mEvents first, so the list begins with the call under test. Comparison is
// exact in order and value, doubles included, so the numbers used are ones that convert without
// rounding. Blocks are processed only after initialize and setupProcessing.
struct Event {
  enum Kind { kParam, kBlock, kReset } kind;
  int idx;          // parameter index (kParam) or frames (kBlock)
  int source;       // EParamSource (kParam)
  double value;     // parameter value in its own units (kParam)
  bool operator==(const Event& o) const {
    return kind == o.kind && idx == o.idx && source == o.source && value == o.value;
  }
};

// GoogleTest finds this operator through the argument's namespace and prints with it when two
// event lists differ. names is indexed by kind, so its order must follow the enum.
std::ostream& operator<<(std::ostream& os, const Event& e) {
  static const char* names[] = {"param", "block", "reset"};
  return os << names[e.kind] << "(" << e.idx << ", source " << e.source << ", " << e.value << ")";
}

class RecordingPlugin final : public iplug::IPlugVST3 {
 public:
  static iplug::Config MakeConfig() {
    iplug::Config c;
    // The constructor sets up parameters 0 and 1. Parameter 2 keeps its defaults, and the tests
    // expect it to arrive with the value 0.
    c.nParams = 3;
    c.nPresets = 1;
    c.channelIOStr = "1-1 2-2";
    c.pluginName = "Recorder";
    c.plugDoesChunks = true;
    c.plugType = iplug::kEffect;
    return c;
  }
  RecordingPlugin() : IPlugVST3(iplug::InstanceInfo{}, MakeConfig()) {
    // Default 1 in the range 0 to 4: the first delivery carries 1.0, and a normalised 1.0 from the
    // host means 4.
    GetParam(0)->InitInt("Steps", 1, 0, 4);
    GetParam(0)->SetDisplayText(1, "one");
    // The range is 20 dB wide from -10, so a normalised 0.75 is -10 + 0.75 * 20 = 5.
    GetParam(1)->InitDouble("Level", 0.0, -10.0, 10.0, 0.5, "dB");
    // Room for 256 events keeps push_back from allocating in the short tests. ProcessAudioBlock is
    // noexcept, so an exception from it would end the program.
    mEvents.reserve(256);
  }
  using iplug::IPlugVST3::OnParamChange;
  // Reads the value back from the parameter, so the event also shows that the parameter had
  // already moved when the call came.
  void OnParamChange(int idx, iplug::EParamSource source, int) override {
    mEvents.push_back({Event::kParam, idx, static_cast<int>(source), GetParam(idx)->Value()});
  }
  void ProcessAudioBlock(iplug::sample** in, iplug::sample** out, int n) noexcept override {
    mEvents.push_back({Event::kBlock, n, 0, 0.0});
    // Reads and writes two channels whatever the host connected, so the wrapper has to pass usable
    // buffers even for a missing channel or bus.
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < n; ++i) out[c][i] = in[c][i] * 0.5;
  }
  // The event carries the rate at the moment of the call, which tells a reset before the new rate
  // was stored from one after it.
  void ResetChannels() override { mEvents.push_back({Event::kReset, 0, 0, GetSampleRate()}); }

  std::vector<Event> mEvents;
};

// The object as a host holds it: created with one reference, released at the end.
struct Fixture {
  // All three pointers are queried from the same object, so what a test does through component
  // shows through controller and processor as well.
  Fixture() : plugin(new RecordingPlugin) {
    component = IPtr<IComponent>::Query(plugin->AsAudioProcessor());
    controller = IPtr<IEditController>::Query(plugin->AsAudioProcessor());
    processor = IPtr<IAudioProcessor>::Query(plugin->AsAudioProcessor());
  }
  // The queried pointers go while the creating reference still holds the object. Left to the
  // members' own destructors they would go after this body, behind the last release. That release
  // comes through plugin and so needs the object alive.
  ~Fixture() {
    component.reset();
    controller.reset();
    processor.reset();
    plugin->AsAudioProcessor()->release();
  }
  // A copy would give back the creating reference a second time.
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  // Sends one stereo block of ones as 64-bit samples. The buffers are local, so the caller can
  // judge only the result and the recorded events, not the audio.
  tresult Process(int frames, ParameterChanges* changes) {
    std::vector<double> l(static_cast<size_t>(frames), 1.0), r(static_cast<size_t>(frames), 1.0);
    double* ch[2] = {l.data(), r.data()};
    AudioBusBuffers in{};
    in.numChannels = 2;
    in.channelBuffers64 = ch;
    AudioBusBuffers out = in;  // in place
    ProcessData d{};
    d.symbolicSampleSize = kSample64;
    d.numSamples = frames;
    d.numInputs = 1;
    d.numOutputs = 1;
    d.inputs = &in;
    d.outputs = &out;
    d.inputParameterChanges = changes;
    return processor->process(d);
  }

  RecordingPlugin* plugin;
  IPtr<IComponent> component;
  IPtr<IEditController> controller;
  IPtr<IAudioProcessor> processor;
};

TEST(Vst3Wrapper, InitialiseDeliversEveryParameterOnceInIndexOrder) {
  Fixture f;
  ASSERT_EQ(f.component->initialize(nullptr), kResultOk);
  // A host that initialises component and controller reaches this one object twice. The second
  // call has to succeed, and the list of three events shows that it delivers nothing again.
  ASSERT_EQ(f.controller->initialize(nullptr), kResultOk) << "second initialise of the same object";
  // The bypass parameter, which follows the plug-in's own three at index 3, is not delivered.
  const std::vector<Event> expected = {{Event::kParam, 0, iplug::kReset, 1.0},
                                       {Event::kParam, 1, iplug::kReset, 0.0},
                                       {Event::kParam, 2, iplug::kReset, 0.0}};
  EXPECT_EQ(f.plugin->mEvents, expected);
  EXPECT_EQ(f.component->terminate(), kResultOk);
}

TEST(Vst3Wrapper, QueuedChangesTakeTheirLastValueBeforeTheBlock) {
  Fixture f;
  f.component->initialize(nullptr);
  // Mode, sample size, largest block and sample rate, in that order.
  ProcessSetup setup{kRealtime, kSample64, 64, 96000.0};
  ASSERT_EQ(f.processor->setupProcessing(setup), kResultOk);
  f.plugin->mEvents.clear();
  auto changes = IPtr<ParameterChanges>::Adopt(new ParameterChanges(4, 4));
  // The arguments are id, sample offset and normalised value. This point would give -5 dB and must
  // leave no event, since a later one follows in the same block.
  changes->Add(1, 0, 0.25);
  changes->Add(1, 10, 0.75);  // last point: +5 dB
  changes->Add(0, 3, 1.0);    // step 4
  ASSERT_EQ(f.Process(32, changes.get()), kResultOk);
  // The order is that of the queues as they were added, 1 before 0, not that of the indices. Each
  // queue gives one event, and both come before the block.
  const std::vector<Event> expected = {{Event::kParam, 1, iplug::kHost, 5.0},
                                       {Event::kParam, 0, iplug::kHost, 4.0},
                                       {Event::kBlock, 32, 0, 0.0}};
  EXPECT_EQ(f.plugin->mEvents, expected);
}

TEST(Vst3Wrapper, HostSetValueMovesTheParameterWithoutDelivery) {
  Fixture f;
  f.component->initialize(nullptr);
  f.plugin->mEvents.clear();
  ASSERT_EQ(f.controller->setParamNormalized(1, 1.0), kResultOk);
  EXPECT_EQ(f.plugin->GetParam(1)->Value(), 10.0);
  EXPECT_TRUE(f.plugin->mEvents.empty()) << "setParamNormalized must not reach OnParamChange";
  EXPECT_NE(f.controller->setParamNormalized(77, 0.5), kResultOk) << "unknown id";
  // NaN compares false with every number, so limiting the value to 0..1 by comparisons alone would
  // let it through. The check below covers both refused calls.
  EXPECT_NE(f.controller->setParamNormalized(1, std::nan("")), kResultOk) << "not a number";
  EXPECT_EQ(f.plugin->GetParam(1)->Value(), 10.0);
}

TEST(Vst3Wrapper, SetupStoresRateAndBlockSizeThenResets) {
  Fixture f;
  f.component->initialize(nullptr);
  f.plugin->mEvents.clear();
  ProcessSetup setup{kRealtime, kSample32, 300, 88200.0};
  ASSERT_EQ(f.processor->setupProcessing(setup), kResultOk);
  EXPECT_EQ(f.plugin->GetSampleRate(), 88200.0);
  EXPECT_EQ(f.plugin->GetBlockSize(), 300);
  // One reset and no parameter deliveries. The same list is compared again after processing is
  // switched off.
  const std::vector<Event> reset = {{Event::kReset, 0, 0, 88200.0}};
  EXPECT_EQ(f.plugin->mEvents, reset) << "reset sees the new rate";

  f.plugin->mEvents.clear();
  // 7 is neither kSample32 nor kSample64. The usable rate beside it must not be stored either: a
  // set-up is taken whole or not at all.
  ProcessSetup bad{kRealtime, 7, 300, 44100.0};
  EXPECT_NE(f.processor->setupProcessing(bad), kResultOk);
  EXPECT_TRUE(f.plugin->mEvents.empty()) << "a refused set-up calls nothing";
  EXPECT_EQ(f.plugin->GetSampleRate(), 88200.0);

  // Switching on records nothing, so the single reset found at the end can only come from
  // setProcessing(0).
  ASSERT_EQ(f.processor->setProcessing(1), kResultOk);
  EXPECT_TRUE(f.plugin->mEvents.empty());
  ASSERT_EQ(f.processor->setProcessing(0), kResultOk);
  EXPECT_EQ(f.plugin->mEvents, reset) << "switching processing off resets";
}

TEST(Vst3Wrapper, StateLoadDeliversEveryParameterInIndexOrder) {
  Fixture f;
  f.component->initialize(nullptr);
  // -2.5 lies on the parameter's 0.5 step, so it survives the round trip exactly and can be
  // compared with ==.
  f.plugin->GetParam(1)->Set(-2.5);
  auto out = IPtr<MemoryStream>::Adopt(new MemoryStream);
  ASSERT_EQ(f.component->getState(out.get()), kResultOk);
  ASSERT_EQ(out->Bytes().size(), 3u * 8u + 4u) << "three doubles plus the bypass word";
  // Moves the value away from the saved one, so the -2.5 expected below can only come from the
  // stream.
  f.plugin->GetParam(1)->Set(7.0);
  f.plugin->mEvents.clear();
  auto in = IPtr<MemoryStream>::Adopt(new MemoryStream(out->Bytes()));
  ASSERT_EQ(f.component->setState(in.get()), kResultOk);
  const std::vector<Event> expected = {{Event::kParam, 0, iplug::kPresetRecall, 1.0},
                                       {Event::kParam, 1, iplug::kPresetRecall, -2.5},
                                       {Event::kParam, 2, iplug::kPresetRecall, 0.0}};
  EXPECT_EQ(f.plugin->mEvents, expected);

  // The controller's copy of the same state changes nothing and delivers nothing.
  f.plugin->mEvents.clear();
  auto again = IPtr<MemoryStream>::Adopt(new MemoryStream(out->Bytes()));
  ASSERT_EQ(f.controller->setComponentState(again.get()), kResultOk);
  EXPECT_TRUE(f.plugin->mEvents.empty()) << "no second delivery for the state just loaded";
}

TEST(Vst3Wrapper, EditsFromTheEditorGoToTheHostAsAGesture) {
  Fixture f;
  f.component->initialize(nullptr);
  auto handler = IPtr<ComponentHandler>::Adopt(new ComponentHandler);
  ASSERT_EQ(f.controller->setComponentHandler(handler.get()), kResultOk);
  f.plugin->mEvents.clear();
  f.plugin->BeginInformHostOfParamChange(1);
  f.plugin->SendParameterValueFromUI(1, 0.75);
  f.plugin->EndInformHostOfParamChange(1);
  ASSERT_EQ(handler->Edits().size(), 3u);
  EXPECT_EQ(handler->Edits()[0].kind, ComponentHandler::Edit::kBegin);
  EXPECT_EQ(handler->Edits()[1].kind, ComponentHandler::Edit::kPerform);
  EXPECT_EQ(handler->Edits()[1].id, 1u);
  EXPECT_EQ(handler->Edits()[1].value, 0.75);
  EXPECT_EQ(handler->Edits()[2].kind, ComponentHandler::Edit::kEnd);
  // The host was told the normalised 0.75, while the plug-in sees 5.0 in its own units and kUI as
  // the source.
  const std::vector<Event> delivered = {{Event::kParam, 1, iplug::kUI, 5.0}};
  EXPECT_EQ(f.plugin->mEvents, delivered) << "an editor edit is delivered at once";
  // handler is declared after f and so goes before it. The controller drops the pointer first.
  f.controller->setComponentHandler(nullptr);
}

TEST(Vst3Wrapper, UnitTextIsEmptyWhileADisplayTextNamesTheValue) {
  Fixture f;
  f.component->initialize(nullptr);
  // Sets parameter 0 up again with a unit, which the constructor gives it none of. The default 1
  // is the value that has a display text.
  f.plugin->GetParam(0)->InitInt("Steps", 1, 0, 4, "st");
  f.plugin->GetParam(0)->SetDisplayText(1, "one");
  ParameterInfo info{};
  ASSERT_EQ(f.controller->getParameterInfo(0, info), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(info.units, 128), "") << "value 1 shows \"one\"";
  // units depends on the current value, so the info has to be asked for again after each move.
  f.plugin->GetParam(0)->Set(3);
  ASSERT_EQ(f.controller->getParameterInfo(0, info), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(info.units, 128), "st") << "value 3 has no display text";
  EXPECT_EQ(f.controller->getParameterInfo(4, info), kInvalidArgument) << "past the bypass parameter";
}

TEST(Vst3Wrapper, OutputSilenceFlagsAreClearedAndMissingBussesTolerated) {
  Fixture f;
  f.component->initialize(nullptr);
  ProcessSetup setup{kRealtime, kSample32, 16, 48000.0};
  ASSERT_EQ(f.processor->setupProcessing(setup), kResultOk);
  // Starts at ones, so a zero afterwards proves that the output was written and not just left
  // alone.
  std::vector<float> l(16, 1.0f);
  float* chans[2] = {l.data(), nullptr};  // second pointer missing
  AudioBusBuffers out{};
  out.numChannels = 2;
  // One bit per channel: 3 marks both as silent. A flag left set would let a host ignore the
  // samples.
  out.silenceFlags = 3;
  out.channelBuffers32 = chans;
  ProcessData d{};
  d.symbolicSampleSize = kSample32;
  d.numSamples = 16;
  d.numInputs = 0;  // no input bus at all
  d.inputs = nullptr;
  d.numOutputs = 1;
  d.outputs = &out;
  ASSERT_EQ(f.processor->process(d), kResultOk);
  EXPECT_EQ(out.silenceFlags, 0u);
  EXPECT_EQ(l[0], 0.0f) << "missing input reads as silence";
  // Nothing else in d changes, so the refusal can only come from the sample size.
  d.symbolicSampleSize = 9;
  EXPECT_NE(f.processor->process(d), kResultOk) << "unknown sample size";
}

// A null sample pointer disconnects that one channel: the other channel is
// read and written, whichever of the two is missing.
TEST(Vst3Wrapper, ANullChannelPointerDisconnectsThatChannelOnly) {
  Fixture f;
  f.component->initialize(nullptr);
  ProcessSetup setup{kRealtime, kSample64, 16, 48000.0};
  ASSERT_EQ(f.processor->setupProcessing(setup), kResultOk);
  for (const int missing : {0, 1}) {
    SCOPED_TRACE(missing == 0 ? "left pointer null" : "right pointer null");
    std::vector<double> present(16, 1.0);
    // Both entries start at the same buffer and one is then nulled, so present is the connected
    // channel in either round: the right one in round 0, the left one in round 1.
    double* chans[2] = {present.data(), present.data()};
    chans[missing] = nullptr;
    AudioBusBuffers bus{};
    bus.numChannels = 2;
    bus.channelBuffers64 = chans;
    ProcessData d{};
    d.symbolicSampleSize = kSample64;
    d.numSamples = 16;
    d.numInputs = 1;
    d.numOutputs = 1;
    d.inputs = &bus;
    d.outputs = &bus;  // in place
    ASSERT_EQ(f.processor->process(d), kResultOk);
    // 1.0 halved once is 0.5. A skipped channel would still hold 1.0, and one processed twice
    // 0.25.
    EXPECT_EQ(present[0], 0.5) << "the connected channel is processed";
  }
}

}  // namespace
