/*
 * Connects the plug-in framework to two CompressorChannel objects. Parameter changes reach
 * OnParamChange and are stored as atomics; ProcessAudioBlock loads them again for each sample,
 * derives the attack and release times, passes the settings to both channels, runs them if engaged
 * and advances the meter from their gain reductions. The meter value goes to the editor once per
 * block. Saved state holds the editor size followed by the parameters, so WriteStateChunk and
 * ReadStateChunk must keep the same field order.
 */
#include "Morvane.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "MorvaneEditor.h"
#include "MorvaneSteps.h"
#include "MorvaneIdentity.h"

using namespace iplug;

namespace {

constexpr int kNumPresets = 1;

// Display text of a time step: "0.1ms", "1500ms".
std::string TimeText(double ms)
{
  // The longest %g output has 13 characters, such as -1.23457e-308, so the suffix and terminator
  // still fit.
  char text[32];
  std::snprintf(text, sizeof text, "%gms", ms);
  return text;
}

} // namespace

// Static because the constructor calls it for the base class argument, before any member of the
// object exists.
Config Morvane::MakeConfig()
{
  Config config;
  config.nParams = kNumParams;
  config.nPresets = kNumPresets;
  config.channelIOStr = morvane::kChannelIO;
  config.pluginName = morvane::kPluginName;
  config.productName = morvane::kProductName;
  config.mfrName = morvane::kMfrName;
  config.vendorVersion = morvane::kVendorVersion;
  // The first character lands in the top byte, so MRV1 becomes 0x4D525631.
  config.uniqueID = static_cast<int>(morvane::FourCC(morvane::kPluginCode));
  config.mfrID = static_cast<int>(morvane::FourCC(morvane::kMfrCode));
  config.latency = morvane::kLatencySamples;
  config.plugDoesMidiIn = false;
  config.plugDoesMidiOut = false;
  config.plugDoesMPE = false;
  config.plugDoesChunks = true;
  config.plugType = kEffect;
  config.plugHasUI = true;
  config.plugWidth = morvane::kEditorWidth;
  config.plugHeight = morvane::kEditorHeight;
  config.plugMinWidth = morvane::kEditorMinWidth;
  config.plugMaxWidth = morvane::kEditorMaxWidth;
  config.plugMinHeight = morvane::kEditorMinHeight;
  config.plugMaxHeight = morvane::kEditorMaxHeight;
  config.plugHostResize = false;
  config.bundleID = "";
  return config;
}

Morvane::Morvane(const InstanceInfo& info)
  : PluginFormatBase(info, MakeConfig())
{
  // The state starts at 1.0, so without gain reduction the meter decays from there, reaching 0.01
  // after 0.3 s. mMeterValue stays 0.0 until the first processed sample copies the state into it.
  mMeterState = 1.0;
  mMeterValue = 0.0;
  DefineParameters();
  // Must follow DefineParameters: it copies the defined defaults into the atomics, so the first
  // block already runs with them.
  for (int i = 0; i < NParams(); ++i)
    OnParamChange(i);
  // Capturing this is sound because the object can be neither copied nor moved.
  mMakeGraphicsFunc = [this]() { return CreateEditorGraphics(*this); };
  mLayoutFunc = [](IGraphics* graphics) { LayoutEditor(graphics); };
}

Morvane::~Morvane() = default;

void Morvane::DefineParameters()
{
  using namespace morvane;
  // Each stepped parameter runs from 0 to its table's size minus one, so its value indexes the
  // table directly. The default 2 selects 10 ms.
  GetParam(kAttack)->InitInt("Attack", 2, 0, kNumAttackSteps - 1, "", 0, "");
  for (int32_t step = 0; step < kNumAttackSteps; ++step)
    GetParam(kAttack)->SetDisplayText(step, TimeText(kAttackStepsMs[step]).c_str());
  GetParam(kRelease)->InitInt("Release", 0, 0, kNumReleaseSteps - 1, "", 0, "");
  for (int32_t step = 0; step < kNumReleaseSteps; ++step)
  {
    const ReleaseStep& release = kReleaseSteps[step];
    // A program-dependent step has no fixed time to print, so its own text wins: step 1 shows
    // 400ms, step 4 shows a1.
    const std::string text = release.programText != nullptr ? release.programText : TimeText(release.ms);
    GetParam(kRelease)->SetDisplayText(step, text.c_str());
  }
  GetParam(kRatio)->InitInt("Ratio", 2, 0, kNumRatioSteps - 1, "", 0, "");
  for (int32_t step = 0; step < kNumRatioSteps; ++step)
    GetParam(kRatio)->SetDisplayText(step, kRatioStepTexts[step]);
  GetParam(kThreshold)->InitDouble("Threshold", 0., -64., 0., 1., "dB", 0, "", IParam::ShapeLinear());
  GetParam(kGain)->InitDouble("Gain", 0., 0., 25., 0.1, "dB", 0, "", IParam::ShapeLinear());
  GetParam(kMix)->InitDouble("Mix", 100., 0., 100., 1., "%", 0, "", IParam::ShapeLinear());
  GetParam(kFilter)->InitDouble("Filter", 10., 10., 200., 1., "Hz", 0, "", IParam::ShapeLinear());
  // The value 1 means the channels process and 0 means the input is copied through, so the default
  // is engaged.
  GetParam(kBypass)->InitInt("Bypass", 1, 0, 1, "", 0, "");
}

// Relaxed ordering is enough because each atomic stands alone and publishes no other data. Two
// parameters changed together may therefore reach the audio loop on different samples.
void Morvane::OnParamChange(int paramIdx)
{
  const IParam* param = GetParam(paramIdx);
  if (param == nullptr)
    return;
  const double value = param->Value();
  constexpr auto relaxed = std::memory_order_relaxed;
  switch (paramIdx)
  {
    case kAttack: mAttackIndex.store(static_cast<int32_t>(value), relaxed); break;
    case kRelease: mReleaseIndex.store(static_cast<int32_t>(value), relaxed); break;
    case kThreshold: mParamThresholdDb.store(value, relaxed); break;
    case kGain: mParamGainDb.store(value, relaxed); break;
    case kMix: mParamMixPercent.store(value, relaxed); break;
    case kFilter: mParamFilterHz.store(value, relaxed); break;
    case kRatio: mRatioIndex.store(static_cast<int32_t>(value), relaxed); break;
    case kBypass: mParamEngaged.store(static_cast<int32_t>(value), relaxed); break;
    default: break; // kMeter carries the meter to the editor only
  }
}

// Needs two input and two output pointers, each with nFrames samples. Within a sample the step
// times come first, since SetChannelParameters passes them on. Settings are refreshed while
// disengaged too, so the channels are up to date when processing resumes.
void Morvane::ProcessAudioBlock(sample** inputs, sample** outputs, int nFrames) noexcept
{
  // Depends only on the sample rate, which cannot change within a block.
  const double meterCoefficient = MeterCoefficient(GetSampleRate());
  const sample* inL = inputs[0];
  const sample* inR = inputs[1];
  sample* outL = outputs[0];
  sample* outR = outputs[1];

  for (int i = 0; i < nFrames; ++i)
  {
    // Both inputs are read before any output of this sample is written, so
    // in-place buffers are fine.
    const double left = inL[i];
    const double right = inR[i];
    UpdateStepTimes(left, right);
    SetChannelParameters();
    if (mParamEngaged.load(std::memory_order_relaxed) != 0)
    {
      // Both channels' circuit steps in lockstep; each output is what the
      // channel's own ProcessSample gives.
      double processedL = 0.0;
      double processedR = 0.0;
      CompressorChannel::ProcessSamplePair(mChannelL, mChannelR, left, right, processedL, processedR);
      outL[i] = processedL;
      outR[i] = processedR;
    }
    else
    {
      // Disengaged: exact copies, and the channels hold every state.
      outL[i] = left;
      outR[i] = right;
    }
    mMeterState = AdvanceMeter(mMeterState, mChannelL.mGainReductionDb, mChannelR.mGainReductionDb,
                               meterCoefficient);
    mMeterValue = mMeterState;
  }
  HandOffMeter();
}

// The previous times are passed in so that an index outside its table keeps the last valid one.
// For release step 4 with both inputs at 0.25, the time is 15 / 0.5 = 30 ms.
void Morvane::UpdateStepTimes(double left, double right) noexcept
{
  constexpr auto relaxed = std::memory_order_relaxed;
  mAttackTimeMs = morvane::AttackTimeMs(mAttackIndex.load(relaxed), mAttackTimeMs);
  mReleaseTimeMs = morvane::ReleaseTimeMs(mReleaseIndex.load(relaxed), left, right, mReleaseTimeMs);
}

// Loads each atomic once, so both channels get identical settings even if a change arrives between
// the two calls.
void Morvane::SetChannelParameters() noexcept
{
  constexpr auto relaxed = std::memory_order_relaxed;
  const double thresholdDb = mParamThresholdDb.load(relaxed);
  const int32_t ratioIndex = mRatioIndex.load(relaxed);
  const double gainDb = mParamGainDb.load(relaxed);
  const double filterHz = mParamFilterHz.load(relaxed);
  const double mixPercent = mParamMixPercent.load(relaxed);
  mChannelL.SetParameters(thresholdDb, ratioIndex, mAttackTimeMs, mReleaseTimeMs, gainDb, filterHz, mixPercent);
  mChannelR.SetParameters(thresholdDb, ratioIndex, mAttackTimeMs, mReleaseTimeMs, gainDb, filterHz, mixPercent);
}

void Morvane::HandOffMeter() noexcept
{
  // Also after an empty block: the audio thread only stores an atomic; the
  // editor's frame timer applies it to the needle.
  if (EditorIsOpen())
    PublishValueToBoundControls(kMeter, GetParam(kMeter)->ToNormalized(mMeterValue));
  OnParamChangeUI(kMeter, kDelegate);
}

// Chosen so that the coefficient raised to the number of samples in kMeterTimeS is 0.01. At 44100
// Hz that is 13230 samples and a coefficient of about 0.99965.
double Morvane::MeterCoefficient(double sampleRateHz) noexcept
{
  return std::exp(-kMeterLn100 / (kMeterTimeS * sampleRateHz));
}

// With -7 dB on both channels the raw target is 0.2. A state below it heads for 0.2025 and a state
// at or above it for 0.1975, so the meter crosses the raw target instead of creeping up to it,
// then hovers around it.
double Morvane::AdvanceMeter(double state, double gainReductionLDb, double gainReductionRDb,
                             double coefficient) noexcept
{
  double target = std::fabs(gainReductionLDb / kMeterScaleDb + gainReductionRDb / kMeterScaleDb);
  target *= (target > state) ? kMeterRise : kMeterFall; // equality falls
  return (state - target) * coefficient + target;
}

// Only the channels store the sample rate; the meter coefficient is computed afresh in each block
// and needs no update here.
void Morvane::ResetChannels()
{
  const double sampleRate = GetSampleRate();
  mChannelL.SetSampleRate(sampleRate);
  mChannelR.SetSampleRate(sampleRate);
}

bool Morvane::WriteStateChunk(IByteChunk& chunk) const
{
  int width = 0;
  int height = 0;
  float scale = 0.0f;
  if (!GetOpenEditorSize(width, height, scale))
    GetRememberedEditorSize(width, height, scale);
  // Two 4-byte integers and a 4-byte float precede the nine parameter values of 8 bytes each: 12 +
  // 72 = 84 bytes.
  chunk.Put(&width);
  chunk.Put(&height);
  chunk.Put(&scale);
  SerializeParams(chunk);
  return true;
}

int Morvane::ReadStateChunk(const IByteChunk& chunk, int startPos)
{
  int width = 0;
  int height = 0;
  float scale = 0.0f;
  int pos = chunk.Get(&width, startPos);
  pos = chunk.Get(&height, pos);
  pos = chunk.Get(&scale, pos);

  // A scale that is not a number would pass every range check; it is
  // ignored: an open editor keeps its size, the remembered scale stays. An
  // infinite scale is out of range like any other and the resize clamps it.
  const bool scaleIsNumber = !std::isnan(scale);
  bool applied = false;
  if (EditorIsOpen())
  {
    applied = true; // the editor keeps its size unless all three are usable
    if (scaleIsNumber && width != 0 && height != 0 && scale != 0.0f)
      applied = ResizeOpenEditor(width, height, scale);
  }
  if (!applied)
  {
    if (!scaleIsNumber)
    {
      // Reached only with no editor open. The remembered width and height are discarded and just
      // the scale replaces the unusable one, so the chunk's width and height are still stored.
      int rememberedWidth = 0;
      int rememberedHeight = 0;
      GetRememberedEditorSize(rememberedWidth, rememberedHeight, scale);
    }
    SetRememberedEditorSize(width, height, scale);
  }

  return UnserializeParams(chunk, pos);
}
