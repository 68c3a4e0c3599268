/*
 * Fixes, byte for byte and call for call, how a host and a plug-in exchange audio. The host passes
 * a ProcessSetup to IAudioProcessor first, then one ProcessData per block, whose pointers lead to
 * the bus buffers, parameter queues, event lists and timing. The interfaces hold virtual calls and
 * no data; the slot numbers beside the calls follow declaration order after the three FUnknown
 * entries, so inserting or reordering a call breaks binaries already built. The asserts stop the
 * build when a checked size or offset drifts.
 */
#pragma once
// Audio processing: set-up, block data, parameter-change queues and events.

#include <cstddef>

#include "vst3/FUnknown.h"

namespace Steinberg {
namespace Vst {

enum ProcessModes : int32 { kRealtime = 0, kPrefetch = 1, kOffline = 2 };
enum SymbolicSampleSizes : int32 { kSample32 = 0, kSample64 = 1 };
constexpr uint32 kNoTail = 0;
// The largest uint32, so test for it before doing arithmetic on a tail length: adding 1 wraps to
// 0.
constexpr uint32 kInfiniteTail = 0xFFFFFFFFu;

namespace SpeakerArr {
constexpr SpeakerArrangement kEmpty = 0;
// Each speaker is one bit, so the number of set bits is the channel count: mono is bit 19 alone,
// stereo is bits 0 and 1, which gives 3.
constexpr SpeakerArrangement kMono = 1ull << 19;
constexpr SpeakerArrangement kStereo = (1ull << 0) | (1ull << 1);
}  // namespace SpeakerArr

struct ProcessSetup {
  int32 processMode;
  int32 symbolicSampleSize;
  int32 maxSamplesPerBlock;
  SampleRate sampleRate;
};

// One bus of one block. The union holds a single pointer, and symbolicSampleSize in ProcessData
// decides which member may be read: kSample32 selects channelBuffers32, kSample64 selects
// channelBuffers64.
struct AudioBusBuffers {
  int32 numChannels;
  // One bit per channel, bit 0 for the first: the value 3 marks both channels of a stereo bus as
  // silent.
  uint64 silenceFlags;
  union {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};

struct Chord {
  uint8 keyNote;
  uint8 rootNote;
  int16 chordMask;
};

struct FrameRate {
  uint32 framesPerSecond;
  uint32 flags;
};

// Transport and timing for one block. The flags in state say which optional fields are valid, so
// check them before using tempo, chord or the cycle positions.
struct ProcessContext {
  uint32 state;
  double sampleRate;
  TSamples projectTimeSamples;
  int64 systemTime;
  TSamples continousTimeSamples;
  TQuarterNotes projectTimeMusic;
  TQuarterNotes barPositionMusic;
  TQuarterNotes cycleStartMusic;
  TQuarterNotes cycleEndMusic;
  double tempo;
  int32 timeSigNumerator;
  int32 timeSigDenominator;
  Chord chord;
  int32 smpteOffsetSubframes;
  FrameRate frameRate;
  int32 samplesToNextClock;
};

// Opaque note/data event; an effect without event busses never looks inside.
struct Event {
  int32 busIndex;
  int32 sampleOffset;
  TQuarterNotes ppqPosition;
  uint16 flags;
  uint16 type;
  union {
    // The alignment puts the payload at offset 24, after 4 bytes of padding behind type. Without
    // it the payload would start at 20 while the struct still measured 48 bytes, so the size
    // assert alone would not notice the shift.
    alignas(8) uint8 payload[24];
  };
};

// The changes of one parameter within one block, as points of sample offset and value; offsets
// count from the start of the block.
class IParamValueQueue : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
  virtual ParamID PLUGIN_API getParameterId() = 0;                                               // slot 3
  virtual int32 PLUGIN_API getPointCount() = 0;                                                  // slot 4
  virtual tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;  // slot 5
  virtual tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;   // slot 6

 protected:
  ~IParamValueQueue() = default;
};

class IParameterChanges : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
  virtual int32 PLUGIN_API getParameterCount() = 0;                                          // slot 3
  virtual IParamValueQueue* PLUGIN_API getParameterData(int32 index) = 0;                    // slot 4
  virtual IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) = 0;  // slot 5

 protected:
  ~IParameterChanges() = default;
};

class IEventList : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);
  virtual int32 PLUGIN_API getEventCount() = 0;                  // slot 3
  virtual tresult PLUGIN_API getEvent(int32 index, Event& e) = 0;  // slot 4
  virtual tresult PLUGIN_API addEvent(Event& e) = 0;               // slot 5

 protected:
  ~IEventList() = default;
};

// Everything for one process call. numSamples may differ from block to block but stays within
// maxSamplesPerBlock, and may be 0 when the host only delivers parameter changes.
struct ProcessData {
  int32 processMode;
  int32 symbolicSampleSize;
  int32 numSamples;
  int32 numInputs;
  int32 numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};

static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, maxSamplesPerBlock) == 8 &&
              offsetof(ProcessSetup, sampleRate) == 16, "ProcessSetup layout");
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 16, "AudioBusBuffers layout");
// The five int32 fields end at 20 and 4 bytes of padding bring inputs to 24; seven pointers of 8
// bytes then reach 80. With 4-byte pointers this assert fails.
static_assert(sizeof(ProcessData) == 80 && offsetof(ProcessData, inputs) == 24 &&
              offsetof(ProcessData, outputs) == 32 && offsetof(ProcessData, inputParameterChanges) == 40 &&
              offsetof(ProcessData, outputParameterChanges) == 48 && offsetof(ProcessData, inputEvents) == 56 &&
              offsetof(ProcessData, outputEvents) == 64 && offsetof(ProcessData, processContext) == 72,
              "ProcessData layout");
static_assert(sizeof(Chord) == 4 && alignof(Chord) == 2, "Chord layout");
static_assert(sizeof(FrameRate) == 8, "FrameRate layout");
// samplesToNextClock ends at 108, and the 8-byte alignment of the doubles rounds the size up to
// 112.
static_assert(sizeof(ProcessContext) == 112 && offsetof(ProcessContext, sampleRate) == 8 &&
              offsetof(ProcessContext, tempo) == 72 && offsetof(ProcessContext, timeSigNumerator) == 80 &&
              offsetof(ProcessContext, chord) == 88 && offsetof(ProcessContext, smpteOffsetSubframes) == 92 &&
              offsetof(ProcessContext, frameRate) == 96 && offsetof(ProcessContext, samplesToNextClock) == 104,
              "ProcessContext layout");
static_assert(sizeof(Event) == 48 && alignof(Event) == 8 && offsetof(Event, flags) == 16 &&
              offsetof(Event, type) == 18, "Event layout");

// The host settles bus arrangements and sample size, calls setupProcessing while the component is
// inactive, then brackets its process calls with setProcessing on and off.
class IAudioProcessor : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
  virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                SpeakerArrangement* outputs, int32 numOuts) = 0;  // slot 3
  virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;  // slot 4
  virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;  // slot 5
  virtual uint32 PLUGIN_API getLatencySamples() = 0;                              // slot 6
  virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;            // slot 7
  virtual tresult PLUGIN_API setProcessing(TBool state) = 0;                      // slot 8
  virtual tresult PLUGIN_API process(ProcessData& data) = 0;                      // slot 9
  virtual uint32 PLUGIN_API getTailSamples() = 0;                                 // slot 10

 protected:
  ~IAudioProcessor() = default;
};

class IProcessContextRequirements : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
  // Bits to be combined in the returned mask: tempo and transport state together give 64 + 1024 =
  // 1088.
  enum Flags : uint32 {
    kNeedSystemTime = 1 << 0,
    kNeedContinousTimeSamples = 1 << 1,
    kNeedProjectTimeMusic = 1 << 2,
    kNeedBarPositionMusic = 1 << 3,
    kNeedCycleMusic = 1 << 4,
    kNeedSamplesToNextClock = 1 << 5,
    kNeedTempo = 1 << 6,
    kNeedTimeSignature = 1 << 7,
    kNeedChord = 1 << 8,
    kNeedFrameRate = 1 << 9,
    kNeedTransportState = 1 << 10
  };
  virtual uint32 PLUGIN_API getProcessContextRequirements() = 0;  // slot 3

 protected:
  ~IProcessContextRequirements() = default;
};

}  // namespace Vst
}  // namespace Steinberg
