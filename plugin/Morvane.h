#pragma once
// The Morvane plug-in: a stereo diode-bridge compressor.
//
// Lifecycle: made only by CreatePluginInstance, under the process-wide
// creation lock. The constructor hands the framework its configuration,
// builds the left then the right channel (each ready at 44100 Hz), defines
// the parameters and installs the two editor functions. From then on the
// object acts only through the six overrides below. Destruction tears down
// the right channel, then the left, then the framework base.
//
// Threads: OnParamChange on whichever thread delivers a change; the
// processing hooks on the audio thread; the state hooks on the host's state
// thread. The parameter copies are atomics read and written whole, so the
// per-sample loop never waits and never touches a parameter object.

#include <atomic>
#include <cstdint>

#include "CompressorChannel.h"
#include "IPlugFormat.h"
#include "ParamIndex.h"

class Morvane final : public iplug::PluginFormatBase
{
public:
  // Creation thread, under the creation lock.
  explicit Morvane(const iplug::InstanceInfo& info);
  // Creation thread; takes no lock.
  ~Morvane() override;

  Morvane(const Morvane&) = delete;
  Morvane& operator=(const Morvane&) = delete;
  Morvane(Morvane&&) = delete;
  Morvane& operator=(Morvane&&) = delete;

  // The configuration record handed to the framework.
  static iplug::Config MakeConfig();

  using iplug::PluginFormatBase::OnParamChange;
  // Thread of the change; stores atomics, no audio work.
  void OnParamChange(int paramIdx) override;
  // State thread; always true, 84 bytes appended.
  bool WriteStateChunk(iplug::IByteChunk& chunk) const override;
  // State thread; returns the position after the parameters, or -1.
  int ReadStateChunk(const iplug::IByteChunk& chunk, int startPos) override;
  // Audio thread; no allocation, lock or system call.
  void ProcessAudioBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames) noexcept override;
  // Between blocks: the set-up thread, or (AAX, before a longer block) the
  // audio thread, so it neither allocates nor locks; keeps every state.
  void ResetChannels() override;

  // Any thread: the parameter copies the per-sample loop reads.
  int32_t AttackIndex() const noexcept { return mAttackIndex.load(std::memory_order_relaxed); }
  int32_t ReleaseIndex() const noexcept { return mReleaseIndex.load(std::memory_order_relaxed); }
  double ThresholdDb() const noexcept { return mParamThresholdDb.load(std::memory_order_relaxed); }
  int32_t RatioIndex() const noexcept { return mRatioIndex.load(std::memory_order_relaxed); }
  double MixPercent() const noexcept { return mParamMixPercent.load(std::memory_order_relaxed); }
  double FilterHz() const noexcept { return mParamFilterHz.load(std::memory_order_relaxed); }
  double GainDb() const noexcept { return mParamGainDb.load(std::memory_order_relaxed); }
  int32_t Engaged() const noexcept { return mParamEngaged.load(std::memory_order_relaxed); }

  // Audio thread (or after processing stopped): derived times and meter.
  double AttackTimeMs() const noexcept { return mAttackTimeMs; }
  double ReleaseTimeMs() const noexcept { return mReleaseTimeMs; }
  double MeterValue() const noexcept { return mMeterValue; }
  double MeterState() const noexcept { return mMeterState; }
  const CompressorChannel& ChannelL() const noexcept { return mChannelL; }
  const CompressorChannel& ChannelR() const noexcept { return mChannelR; }

  // Meter ballistics: each channel's gain reduction (dB) is divided by
  // kMeterScaleDb; the target is raised by kMeterRise above the state and
  // lowered by kMeterFall otherwise; the state covers 99 % of a step
  // (ln 100 = 4.60517018599) in kMeterTimeS seconds.
  static constexpr double kMeterScaleDb = 70.0;
  static constexpr double kMeterRise = 1.0125;
  static constexpr double kMeterFall = 0.9875;
  static constexpr double kMeterLn100 = 4.60517018599;
  static constexpr double kMeterTimeS = 0.3;

  // Per-block coefficient of the ballistics at sampleRateHz.
  static double MeterCoefficient(double sampleRateHz) noexcept;
  // One sample of the ballistics: the new state from the old, the two
  // channels' gain reductions (dB, 0 or negative) and the coefficient.
  static double AdvanceMeter(double state, double gainReductionLDb, double gainReductionRDb,
                             double coefficient) noexcept;

private:
  void DefineParameters();
  // Audio thread, the parts of ProcessAudioBlock: the attack and release
  // times of this sample's steps (left and right are its inputs), the
  // settings handed to both channels, and the meter handed to the editor
  // after the block.
  void UpdateStepTimes(double left, double right) noexcept;
  void SetChannelParameters() noexcept;
  void HandOffMeter() noexcept;

  CompressorChannel mChannelL; // input 0 to output 0
  CompressorChannel mChannelR; // input 1 to output 1

  // Parameter copies, each the parameter's value (integer ones truncated to the step).
  std::atomic<int32_t> mAttackIndex{2};          // step 0..3
  std::atomic<int32_t> mReleaseIndex{0};         // step 0..5
  std::atomic<double> mParamThresholdDb{0.0};    // dB, -64..0
  std::atomic<int32_t> mRatioIndex{2};           // step 0..4
  std::atomic<double> mParamMixPercent{100.0};   // %, 0..100
  std::atomic<double> mParamFilterHz{10.0};      // Hz, 10..200
  std::atomic<double> mParamGainDb{0.0};         // dB, 0..25
  std::atomic<int32_t> mParamEngaged{1};         // non-zero: channels process

  // Audio-thread state.
  double mAttackTimeMs = 10.0;   // ms, from mAttackIndex each sample
  double mReleaseTimeMs = 100.0; // ms, from mReleaseIndex each sample; may be +inf
  double mMeterValue = 0.0;      // handed to the editor after each block
  double mMeterState = 1.0;      // ballistics state
};
