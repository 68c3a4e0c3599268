#include "Morvane.h"

#include <cmath>

#include "MorvaneEditor.h"
#include "MorvaneIdentity.h"

using namespace iplug;

namespace {

constexpr int kNumPresets = 1;

struct DisplayText
{
  double value;
  const char* text;
};

constexpr DisplayText kAttackTexts[] = {{0., "0.1ms"}, {1., "1ms"}, {2., "10ms"}, {3., "30ms"}};
constexpr DisplayText kReleaseTexts[] = {{0., "100ms"}, {1., "400ms"}, {2., "800ms"},
                                         {3., "1500ms"}, {4., "a1"}, {5., "a2"}};
constexpr DisplayText kRatioTexts[] = {{0., "1.5:1"}, {1., "2:1"}, {2., "3:1"}, {3., "4:1"}, {4., "6:1"}};

template <size_t N>
void AttachTexts(IParam& param, const DisplayText (&texts)[N])
{
  for (const DisplayText& entry : texts)
    param.SetDisplayText(entry.value, entry.text);
}

} // namespace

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
  mMeterState = 1.0;
  mMeterValue = 0.0;
  DefineParameters();
  for (int i = 0; i < NParams(); ++i)
    OnParamChange(i);
  mMakeGraphicsFunc = [this]() { return CreateEditorGraphics(*this); };
  mLayoutFunc = [](IGraphics* graphics) { LayoutEditor(graphics); };
}

Morvane::~Morvane() = default;

void Morvane::DefineParameters()
{
  GetParam(kAttack)->InitInt("Attack", 2, 0, 3, "", 0, "");
  AttachTexts(*GetParam(kAttack), kAttackTexts);
  GetParam(kRelease)->InitInt("Release", 0, 0, 5, "", 0, "");
  AttachTexts(*GetParam(kRelease), kReleaseTexts);
  GetParam(kRatio)->InitInt("Ratio", 2, 0, 4, "", 0, "");
  AttachTexts(*GetParam(kRatio), kRatioTexts);
  GetParam(kThreshold)->InitDouble("Threshold", 0., -64., 0., 1., "dB", 0, "", IParam::ShapeLinear());
  GetParam(kGain)->InitDouble("Gain", 0., 0., 25., 0.1, "dB", 0, "", IParam::ShapeLinear());
  GetParam(kMix)->InitDouble("Mix", 100., 0., 100., 1., "%", 0, "", IParam::ShapeLinear());
  GetParam(kFilter)->InitDouble("Filter", 10., 10., 200., 1., "Hz", 0, "", IParam::ShapeLinear());
  GetParam(kBypass)->InitInt("Bypass", 1, 0, 1, "", 0, "");
}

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

void Morvane::ProcessAudioBlock(sample** inputs, sample** outputs, int nFrames) noexcept
{
  // Depends only on the sample rate, which cannot change within a block.
  const double meterCoefficient = MeterCoefficient(GetSampleRate());
  const sample* inL = inputs[0];
  const sample* inR = inputs[1];
  sample* outL = outputs[0];
  sample* outR = outputs[1];
  constexpr auto relaxed = std::memory_order_relaxed;

  for (int i = 0; i < nFrames; ++i)
  {
    // Both inputs are read before any output of this sample is written, so
    // in-place buffers are fine.
    const double left = inL[i];
    const double right = inR[i];

    switch (mAttackIndex.load(relaxed))
    {
      case 0: mAttackTimeMs = 0.1; break;
      case 1: mAttackTimeMs = 1.0; break;
      case 2: mAttackTimeMs = 10.0; break;
      case 3: mAttackTimeMs = 30.0; break;
      default: break;
    }
    // Steps 4 and 5 are program dependent; a zero sum gives +inf, which the
    // channel turns into a holding envelope.
    switch (mReleaseIndex.load(relaxed))
    {
      case 0: mReleaseTimeMs = 100.0; break;
      case 1: mReleaseTimeMs = 400.0; break;
      case 2: mReleaseTimeMs = 800.0; break;
      case 3: mReleaseTimeMs = 1500.0; break;
      case 4: mReleaseTimeMs = 15.0 / std::fabs(left + right); break;
      case 5: mReleaseTimeMs = 20.0 / std::fabs(left + right); break;
      default: break;
    }

    const double thresholdDb = mParamThresholdDb.load(relaxed);
    const int32_t ratioIndex = mRatioIndex.load(relaxed);
    const double gainDb = mParamGainDb.load(relaxed);
    const double filterHz = mParamFilterHz.load(relaxed);
    const double mixPercent = mParamMixPercent.load(relaxed);
    mChannelL.SetParameters(thresholdDb, ratioIndex, mAttackTimeMs, mReleaseTimeMs, gainDb, filterHz,
                            mixPercent);
    mChannelR.SetParameters(thresholdDb, ratioIndex, mAttackTimeMs, mReleaseTimeMs, gainDb, filterHz,
                            mixPercent);

    if (mParamEngaged.load(relaxed) != 0)
    {
      outL[i] = mChannelL.ProcessSample(left);
      outR[i] = mChannelR.ProcessSample(right);
    }
    else
    {
      outL[i] = left;
      outR[i] = right;
    }

    mMeterState = AdvanceMeter(mMeterState, mChannelL.mGainReductionDb, mChannelR.mGainReductionDb,
                               meterCoefficient);
    mMeterValue = mMeterState;
  }

  // Meter hand-off, also after an empty block: the audio thread only stores
  // an atomic; the editor's frame timer applies it to the needle.
  if (EditorIsOpen())
    PublishValueToBoundControls(kMeter, GetParam(kMeter)->ToNormalized(mMeterValue));
  OnParamChangeUI(kMeter, kDelegate);
}

double Morvane::MeterCoefficient(double sampleRateHz) noexcept
{
  return std::exp(-kMeterLn100 / (kMeterTimeS * sampleRateHz));
}

double Morvane::AdvanceMeter(double state, double gainReductionLDb, double gainReductionRDb,
                             double coefficient) noexcept
{
  double target = std::fabs(gainReductionLDb / kMeterScaleDb + gainReductionRDb / kMeterScaleDb);
  target *= (target > state) ? kMeterRise : kMeterFall; // equality falls
  return (state - target) * coefficient + target;
}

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

  // A scale that is not a finite number would pass every range check; it is
  // ignored: an open editor keeps its size, the remembered scale stays.
  const bool scaleIsNumber = std::isfinite(scale);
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
      int rememberedWidth = 0;
      int rememberedHeight = 0;
      GetRememberedEditorSize(rememberedWidth, rememberedHeight, scale);
    }
    SetRememberedEditorSize(width, height, scale);
  }

  return UnserializeParams(chunk, pos);
}
