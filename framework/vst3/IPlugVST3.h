#pragma once
// The framework's VST3 wrapper: a single-component effect, processor and edit
// controller in one reference-counted object.
//
// Lifecycle (host's calls): createInstance -> initialize (delivers every
// parameter to OnParamChange in index order) -> setComponentHandler ->
// setupProcessing (stores rate and maximum block size, then ResetChannels) ->
// setActive(true) -> setProcessing(true) -> process ... -> setProcessing(false)
// (ResetChannels) -> setActive(false) -> terminate -> release.
//
// Parameters: the plug-in's parameters under their index as id, plus the
// wrapper's own bypass parameter (kBypassParamId, flagged kIsBypass). Host
// automation arrives in process() and reaches OnParamChange on the audio
// thread before the block; setParamNormalized only moves the parameter object
// and the editor's controls. UI edits go to the host through the component
// handler.
//
// Threads: controller calls on the UI thread; process (and possibly
// setProcessing) on the audio thread, never allocating or locking; state calls
// on the host's state thread, possibly while processing runs: parameter values
// are atomics, so the audio thread never waits.

#include <atomic>
#include <thread>

#include "IByteChunk.h"
#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"
#include "IPlugStructs.h"
#include "IPlugVST3Component.h"
#include "IPlugVST3Controller.h"
#include "vst3/AudioProcessor.h"
#include "vst3/Message.h"
#include "vst3/PlugView.h"
#include "vst3/RefCount.h"
#include "vst3/UnitInfo.h"

namespace iplug {

class IPlugVST3 : public IPlugAPIBase,
                  public IPlugProcessor,
                  public IPlugVST3Component,
                  public IPlugVST3Controller,
                  public Steinberg::Vst::IAudioProcessor,
                  public Steinberg::Vst::IEditController2,
                  public Steinberg::Vst::IUnitInfo,
                  public Steinberg::Vst::IConnectionPoint,
                  public Steinberg::Vst::IMidiMapping,
                  public Steinberg::Vst::ChannelContext::IInfoListener,
                  public Steinberg::Vst::IProcessContextRequirements
{
public:
  // Id of the wrapper's own bypass parameter ('bpas'), listed after the plug-in's.
  static constexpr Steinberg::Vst::ParamID kBypassParamId = 0x62706173u;

  IPlugVST3(const InstanceInfo& info, const Config& config);
  ~IPlugVST3() override;

  const InstanceInfo& GetInstanceInfo() const noexcept { return mInfo; }
  // The host-facing interface the creation function hands out.
  Steinberg::FUnknown* AsAudioProcessor() noexcept { return static_cast<Steinberg::Vst::IAudioProcessor*>(this); }

  // --- FUnknown (any thread) ---
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  // --- IPluginBase (UI thread; shared by component and controller) ---
  Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
  Steinberg::tresult PLUGIN_API terminate() override;

  // --- IComponent (UI thread) ---
  Steinberg::tresult PLUGIN_API getControllerClassId(Steinberg::TUID classId) override;
  Steinberg::tresult PLUGIN_API setIoMode(Steinberg::Vst::IoMode mode) override;
  Steinberg::int32 PLUGIN_API getBusCount(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) override;
  Steinberg::tresult PLUGIN_API getBusInfo(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                           Steinberg::int32 index, Steinberg::Vst::BusInfo& bus) override;
  Steinberg::tresult PLUGIN_API getRoutingInfo(Steinberg::Vst::RoutingInfo& inInfo,
                                               Steinberg::Vst::RoutingInfo& outInfo) override;
  Steinberg::tresult PLUGIN_API activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                            Steinberg::int32 index, Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;

  // --- IAudioProcessor (set-up calls on the host's thread; process on the audio thread) ---
  Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                                   Steinberg::Vst::SpeakerArrangement* outputs,
                                                   Steinberg::int32 numOuts) override;
  Steinberg::tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                                  Steinberg::Vst::SpeakerArrangement& arr) override;
  Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
  Steinberg::uint32 PLUGIN_API getLatencySamples() override;
  Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  // Host's thread or audio thread; no allocation.
  Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
  // Audio thread; no allocation, lock or system call.
  Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
  Steinberg::uint32 PLUGIN_API getTailSamples() override;

  // --- IProcessContextRequirements (host's thread, before activation) ---
  Steinberg::uint32 PLUGIN_API getProcessContextRequirements() override;

  // --- IEditController (UI thread) ---
  Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) override;
  Steinberg::int32 PLUGIN_API getParameterCount() override;
  Steinberg::tresult PLUGIN_API getParameterInfo(Steinberg::int32 paramIndex,
                                                 Steinberg::Vst::ParameterInfo& info) override;
  Steinberg::tresult PLUGIN_API getParamStringByValue(Steinberg::Vst::ParamID id,
                                                      Steinberg::Vst::ParamValue valueNormalized,
                                                      Steinberg::Vst::String128 string) override;
  Steinberg::tresult PLUGIN_API getParamValueByString(Steinberg::Vst::ParamID id, Steinberg::Vst::TChar* string,
                                                      Steinberg::Vst::ParamValue& valueNormalized) override;
  Steinberg::Vst::ParamValue PLUGIN_API normalizedParamToPlain(Steinberg::Vst::ParamID id,
                                                              Steinberg::Vst::ParamValue valueNormalized) override;
  Steinberg::Vst::ParamValue PLUGIN_API plainParamToNormalized(Steinberg::Vst::ParamID id,
                                                              Steinberg::Vst::ParamValue plainValue) override;
  Steinberg::Vst::ParamValue PLUGIN_API getParamNormalized(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id,
                                                   Steinberg::Vst::ParamValue value) override;
  Steinberg::tresult PLUGIN_API setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

  // --- IEditController2 (UI thread) ---
  Steinberg::tresult PLUGIN_API setKnobMode(Steinberg::Vst::KnobMode mode) override;
  Steinberg::tresult PLUGIN_API openHelp(Steinberg::TBool onlyCheck) override;
  Steinberg::tresult PLUGIN_API openAboutBox(Steinberg::TBool onlyCheck) override;

  // --- IUnitInfo (UI thread): one root unit, no program lists ---
  Steinberg::int32 PLUGIN_API getUnitCount() override;
  Steinberg::tresult PLUGIN_API getUnitInfo(Steinberg::int32 unitIndex, Steinberg::Vst::UnitInfo& info) override;
  Steinberg::int32 PLUGIN_API getProgramListCount() override;
  Steinberg::tresult PLUGIN_API getProgramListInfo(Steinberg::int32 listIndex,
                                                   Steinberg::Vst::ProgramListInfo& info) override;
  Steinberg::tresult PLUGIN_API getProgramName(Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                               Steinberg::Vst::String128 name) override;
  Steinberg::tresult PLUGIN_API getProgramInfo(Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                               Steinberg::Vst::CString attributeId,
                                               Steinberg::Vst::String128 attributeValue) override;
  Steinberg::tresult PLUGIN_API hasProgramPitchNames(Steinberg::Vst::ProgramListID listId,
                                                     Steinberg::int32 programIndex) override;
  Steinberg::tresult PLUGIN_API getProgramPitchName(Steinberg::Vst::ProgramListID listId,
                                                    Steinberg::int32 programIndex, Steinberg::int16 midiPitch,
                                                    Steinberg::Vst::String128 name) override;
  Steinberg::Vst::UnitID PLUGIN_API getSelectedUnit() override;
  Steinberg::tresult PLUGIN_API selectUnit(Steinberg::Vst::UnitID unitId) override;
  Steinberg::tresult PLUGIN_API getUnitByBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                             Steinberg::int32 busIndex, Steinberg::int32 channel,
                                             Steinberg::Vst::UnitID& unitId) override;
  Steinberg::tresult PLUGIN_API setUnitProgramData(Steinberg::int32 listOrUnitId, Steinberg::int32 programIndex,
                                                   Steinberg::IBStream* data) override;

  // --- IConnectionPoint (UI thread): nothing to exchange in one object ---
  Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) override;
  Steinberg::tresult PLUGIN_API disconnect(Steinberg::Vst::IConnectionPoint* other) override;
  Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override;

  // --- IMidiMapping (UI thread): no MIDI input, nothing mapped ---
  Steinberg::tresult PLUGIN_API getMidiControllerAssignment(Steinberg::int32 busIndex, Steinberg::int16 channel,
                                                            Steinberg::Vst::CtrlNumber midiControllerNumber,
                                                            Steinberg::Vst::ParamID& id) override;

  // --- IInfoListener (UI thread) ---
  Steinberg::tresult PLUGIN_API setChannelContextInfos(Steinberg::Vst::IAttributeList* list) override;

  // --- framework hooks towards the host (UI thread) ---
  void BeginInformHostOfParamChange(int idx) override;
  void InformHostOfParamChange(int idx, double normalized) override;
  void EndInformHostOfParamChange(int idx) override;

protected:
  // UI thread. The editor view for createView("editor"): a new view carrying
  // one reference (IPlugVST3Editor.cpp), or nullptr when this build has no
  // editor (MORVANE_BUILD_EDITOR off, IPlugVST3NoEditor.cpp).
  Steinberg::IPlugView* CreateEditorView();

  // State thread (IComponent::setState/getState).
  Steinberg::tresult ComponentSetState(Steinberg::IBStream* state) override;
  Steinberg::tresult ComponentGetState(Steinberg::IBStream* state) override;
  // UI thread (IEditController::setState/getState): the controller has no state of its own.
  Steinberg::tresult ControllerSetState(Steinberg::IBStream* state) override;
  Steinberg::tresult ControllerGetState(Steinberg::IBStream* state) override;

private:
  // Audio thread: each queue's last point goes to its parameter before the block.
  void ApplyParameterChanges(Steinberg::Vst::IParameterChanges& changes) noexcept;
  // Audio thread: gathers the main busses' channel pointers and processes the block.
  template <typename T>
  void ProcessSamples(Steinberg::Vst::ProcessData& data) noexcept;
  // State thread: the processor state as getState writes it.
  bool BuildState(IByteChunk& out) const;
  // State thread: where the host's stream stands when a restore begins (0
  // when it cannot tell); the state's positions count from there.
  static Steinberg::int64 StateStart(Steinberg::IBStream& stream);
  // State thread (bodies in IPlugVST3State.cpp). Reads the host's whole
  // stream into chunk; start is where the stream stood. False when a read
  // reports failure before a whole state (as getState writes it) has been
  // read: a failure after that is the stream's way of saying it ended.
  bool ReadHostState(Steinberg::IBStream& stream, IByteChunk& chunk, Steinberg::int64& start) const;
  // State thread. The bypass word after the plug-in's chunk, which ends at
  // pos: read from the stream at start + pos, or from the chunk when the
  // stream cannot seek; missing bytes count as 0. False when the stream's
  // read reports failure.
  static bool ReadBypassWord(const IByteChunk& chunk, int pos, Steinberg::IBStream& stream, Steinberg::int64 start,
                             int32_t& word);
  // State thread: applies a state already read into chunk from stream
  // position start: the plug-in's chunk and the bypass word after it. A
  // chunk shorter than the plug-in's state, or a failed read of the word,
  // is refused before anything is applied.
  Steinberg::tresult ApplyState(const IByteChunk& chunk, Steinberg::IBStream& stream, Steinberg::int64 start);
  // Any thread: hands every parameter's value to the editor's controls.
  void RefreshEditorControls() noexcept;
  IParam* ParamForId(Steinberg::Vst::ParamID id) noexcept;
  bool IsBypassId(Steinberg::Vst::ParamID id) const noexcept { return id == kBypassParamId; }

  InstanceInfo mInfo;
  Steinberg::RefCount mRefCount;
  bool mInitialized = false;
  Steinberg::FUnknown* mHostContext = nullptr;                    // UI thread
  Steinberg::Vst::IComponentHandler* mComponentHandler = nullptr;  // UI thread
  std::atomic<int> mChannels{2};                                   // bus arrangement: 1 or 2
  std::atomic<Steinberg::int32> mSymbolicSampleSize{Steinberg::Vst::kSample32};
  std::atomic<double> mBypassNormalized{0.0};                      // controller-side value
  std::atomic<std::thread::id> mProcessThread{std::thread::id()};   // set while process runs
};

} // namespace iplug
