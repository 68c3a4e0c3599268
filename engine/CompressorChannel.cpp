#include "CompressorChannel.h"

#include "DoubleBits.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kWarmUpSteps = 2048;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kCouplingFarads = 1e-5;
constexpr double kSeriesOhms = 600.0;     // input series resistor, forms the divider with the bridge
constexpr double kBridgeFeedOhms = 1000.0;
constexpr double kDiodeIs = 2.52e-9;      // A
constexpr double kDiodeEmission = 1.75;
constexpr double kDiodeNVt = 0.0452375;   // n * Vt of the bridge diodes, V
constexpr double kMaxControlVolts = 15.0;
}  // namespace

CompressorChannel::CompressorChannel()
{
  // A clean solver for a circuit of 8 nodes.
  mNodeCount = 8;
  mVoltageSourceCount = 0;
  mOpAmpCount = 0;
  mTransformerCount = 0;
  mTimeStep = 1.0 / 44100.0;
  mCompanionRate = 44100.0;
  mHasNonlinear = false;
  mElements.clear();
  ClearTypeLists();
  mDCPrevIn = 0.0;
  mDCPrevOut = 0.0;
  mMatrixDirty = true;

  // Element 0: the input source, driven by each step's input sample.
  CircuitElement input;
  input.mKind = kVoltageSource;
  input.mNode1 = 1;
  input.mNode2 = 0;
  input.mValue = 0.0;
  input.mDrivenByInput = true;
  mElements.push_back(input);
  ++mVoltageSourceCount;
  mMatrixDirty = true;

  AddCapacitor(1, 2, kCouplingFarads);       // 1: input coupling
  AddResistor(2, 3, kSeriesOhms);            // 2: series resistor into the signal node
  AddResistor(3, 0, 100000.0);               // 3: signal node load
  AddVoltageSource(7, 0.0);                  // 4: +control
  AddVoltageSource(8, 0.0);                  // 5: -control
  AddResistor(7, 4, kBridgeFeedOhms);        // 6
  AddResistor(8, 5, kBridgeFeedOhms);        // 7
  AddDiode(4, 3, kDiodeIs, kDiodeEmission);  // 8
  AddDiode(4, 0, kDiodeIs, kDiodeEmission);  // 9
  AddDiode(3, 5, kDiodeIs, kDiodeEmission);  // 10
  AddDiode(0, 5, kDiodeIs, kDiodeEmission);  // 11
  AddCapacitor(3, 6, kCouplingFarads);       // 12: output coupling
  AddResistor(6, 0, 10000.0);                // 13: output load

  Finalize();

  double settled = 0.0;
  for (int32_t i = 0; i < kWarmUpSteps; ++i)
    settled = Step(0.0, kOutputNode);
  // The DC blocker's first output is the change of the circuit output since
  // the end of the warm-up.
  mDCPrevIn = settled;
  mDCPrevOut = 0.0;

  SetSampleRate(44100.0);
}

template <typename Compute>
double CompressorChannel::Cached(CachedCoefficient& slot, double first, double second,
                                 Compute compute) noexcept
{
  const uint64_t firstBits = DoubleBits(first);
  const uint64_t secondBits = DoubleBits(second);
  if (!slot.mValid || slot.mInputBits[0] != firstBits || slot.mInputBits[1] != secondBits)
  {
    slot.mValue = compute();
    slot.mInputBits[0] = firstBits;
    slot.mInputBits[1] = secondBits;
    slot.mValid = true;
  }
  return slot.mValue;
}

void CompressorChannel::SetSampleRate(double sampleRateHz) noexcept
{
  // At or below 1 Hz, NaN, and also +inf (a zero time step would make the
  // capacitor conductances infinite and the circuit NaN for good) give 1 Hz.
  mSampleRate = sampleRateHz > 1.0 && std::isfinite(sampleRateHz) ? sampleRateHz : 1.0;
  mMatrixDirty = true;
  mTimeStep = 1.0 / mSampleRate;
  mCompanionRate = 1.0 / mTimeStep;
  mControlSmoothing = std::exp(-1.0 / (mSampleRate * 0.0005));
  UpdateCoefficients();
}

void CompressorChannel::SetParameters(double thresholdDb, int32_t ratioIndex, double attackMs,
                                      double releaseMs, double gainDb, double filterHz,
                                      double mixPercent) noexcept
{
  mThresholdDb = thresholdDb;
  mAttackMs = attackMs;
  mReleaseMs = releaseMs;

  switch (ratioIndex)
  {
    case 0: mRatio = 1.5; break;
    case 1: mRatio = 2.0; break;
    case 2: mRatio = 3.0; break;
    case 3: mRatio = 4.0; break;
    case 4: mRatio = 6.0; break;
    default: mRatio = 4.0; break;
  }

  mOutputGain = Cached(mCachedOutputGain, gainDb, 0.0, [gainDb] { return std::pow(10.0, gainDb / 20.0); });

  // Bounded; a NaN passes unchanged (and then switches the filter off).
  if (filterHz < 0.0)
    filterHz = 0.0;
  else if (filterHz > 200.0)
    filterHz = 200.0;
  mSideChainFilterHz = filterHz;

  if (mixPercent < 0.0)
    mixPercent = 0.0;
  else if (mixPercent > 100.0)
    mixPercent = 100.0;
  mMix = mixPercent / 100.0;

  UpdateCoefficients();
}

void CompressorChannel::UpdateCoefficients() noexcept
{
  const double rate = mSampleRate;
  const double attack = mAttackMs > 0.1 ? mAttackMs : 0.1;    // ms, NaN gives the floor
  mAttackCoefficient = Cached(mCachedAttack, attack, rate,
                              [=] { return std::exp(-1.0 / (attack * 0.001 * rate)); });
  const double release = mReleaseMs > 1.0 ? mReleaseMs : 1.0; // ms; +inf gives exactly 1
  mReleaseCoefficient = Cached(mCachedRelease, release, rate,
                               [=] { return std::exp(-1.0 / (release * 0.001 * rate)); });
  const double filterHz = mSideChainFilterHz;
  if (filterHz > 5.0)
    mHighPassCoefficient = Cached(mCachedHighPass, filterHz, rate,
                                  [=] { return 1.0 / (filterHz * kTwoPi / rate + 1.0); });
}

double CompressorChannel::ProcessSample(double input) noexcept
{
  const double x = PrepareStep(input);
  return FinishSample(Step(x, kOutputNode), x);
}

void CompressorChannel::ProcessSamplePair(CompressorChannel& left, CompressorChannel& right,
                                          double leftInput, double rightInput,
                                          double& leftOutput, double& rightOutput) noexcept
{
  const double xLeft = left.PrepareStep(leftInput);
  const double xRight = right.PrepareStep(rightInput);
  double outLeft = 0.0;
  double outRight = 0.0;
  StepPair(left, right, xLeft, xRight, kOutputNode, outLeft, outRight);
  leftOutput = left.FinishSample(outLeft, xLeft);
  rightOutput = right.FinishSample(outRight, xRight);
}

double CompressorChannel::PrepareStep(double input) noexcept
{
  // A NaN or infinite sample would poison every state for good; it is taken
  // as silence on the side chain, in the circuit and on the dry path. A
  // finite sample near the largest double can still overflow a sum: each
  // state below advances only to a finite value and otherwise stays as it
  // was, as the circuit's histories do in a failed step.
  const double x = std::isfinite(input) ? input : 0.0;

  // Side-chain first-order high-pass; an overflowing output counts as 0.0
  // for the detector.
  double y = x;
  if (mSideChainFilterHz > 5.0)
    y = (x + mHighPassPrevOut - mHighPassPrevIn) * mHighPassCoefficient;
  if (std::isfinite(y))
  {
    mHighPassPrevIn = x;
    mHighPassPrevOut = y;
  }
  else
    y = 0.0;

  // Peak envelope; equality takes the release coefficient.
  const double rectified = std::fabs(y);
  const double c = rectified > mEnvelope ? mAttackCoefficient : mReleaseCoefficient;
  const double envelope = (1.0 - c) * rectified + c * mEnvelope;
  if (std::isfinite(envelope))
    mEnvelope = envelope;

  // Level in dB.
  const double level = mEnvelope > 1e-9 ? 20.0 * std::log10(mEnvelope) : -180.0;

  // Hard-knee gain reduction, dB.
  double excess = level - mThresholdDb;
  if (!(excess > 0.0))
    excess = 0.0;
  const double gr = (1.0 - 1.0 / mRatio) * excess;
  mGainReductionDb = -gr;

  // Open-loop control law: the shunt resistance s that forms with the
  // 600 ohm series resistor a divider of the wanted gain g, the bias current
  // i = n Vt / (2 s) that gives the bridge that small-signal resistance, and
  // the control voltage for i: a diode drop n Vt ln(i / Is) plus 2 i across
  // the 1 kohm feed resistor. Bounded to 0..15 V.
  double target = 0.0;
  if (gr > 0.01)
  {
    const double g = std::pow(10.0, -gr / 20.0);
    const double shunt = g / std::max(1.0 - g, 1e-6) * kSeriesOhms;
    const double bias = kDiodeNVt / std::max(2.0 * shunt, 1.0);
    target = kDiodeNVt * std::log(std::max(bias / kDiodeIs, 1.0)) +
             2.0 * bias * kBridgeFeedOhms;
    target = std::min(std::max(target, 0.0), kMaxControlVolts);
  }

  // 0.5 ms smoothing, then into the two control sources.
  mControlVolts = (1.0 - mControlSmoothing) * target + mControlSmoothing * mControlVolts;
  SetElementValue(kPositiveControlIndex, mControlVolts);
  SetElementValue(kNegativeControlIndex, -mControlVolts);
  return x;
}

double CompressorChannel::FinishSample(double out, double x) noexcept
{
  // DC blocker; an overflowing output counts as 0.0 and leaves its states.
  double z = mDCCoefficient * mDCPrevOut + (out - mDCPrevIn);
  if (std::isfinite(z))
  {
    mDCPrevIn = out;
    mDCPrevOut = z;
  }
  else
    z = 0.0;

  // Make-up gain on the wet path, then the mix.
  return z * mOutputGain * mMix + (1.0 - mMix) * x;
}
