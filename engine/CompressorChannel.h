#pragma once

#include "CircuitSolver.h"

#include <cstdint>

// One audio channel of the diode-bridge compressor: a CircuitSolver loaded
// with a fixed 14-element netlist, a feed-forward detector (side-chain
// high-pass, peak envelope, hard-knee gain law), an open-loop control law
// that sets the bridge's symmetric control voltage, a DC blocker on the
// circuit output, make-up gain and dry/wet mix.
//
// Netlist (nodes 1..8, 0 is ground): input source at node 1; 10 uF coupling
// capacitor 1-2; 600 ohm series resistor 2-3; 100 kohm 3-0; control sources
// +V at node 7 and -V at node 8, each through 1 kohm into the bridge corners
// 4 and 5; four diodes 4->3, 4->0, 3->5, 0->5 shunting the signal node 3;
// 10 uF output coupling 3-6 into 10 kohm; the output is V(6).
//
// Lifecycle: the constructor builds, finalizes and settles the circuit
// (2048 silent steps) and leaves it ready at 44100 Hz. SetSampleRate between
// blocks; SetParameters and ProcessSample once per sample on the audio
// thread. No operation resets the states. One thread at a time.
class CompressorChannel final : public CircuitSolver
{
public:
  // Creation thread; allocates the solver's buffers, then settles the circuit.
  CompressorChannel();
  ~CompressorChannel() = default;
  CompressorChannel(const CompressorChannel&) = delete;
  CompressorChannel& operator=(const CompressorChannel&) = delete;
  CompressorChannel(CompressorChannel&&) = delete;
  CompressorChannel& operator=(CompressorChannel&&) = delete;

  // Thread that configures processing, between blocks; no allocation.
  // Rates at or below 1 Hz, NaN or +inf become 1 Hz. Keeps every state.
  void SetSampleRate(double sampleRateHz) noexcept;
  // Audio thread; no allocation. Threshold dB, ratio step 0..4 (1.5, 2, 3, 4,
  // 6; others give 4), attack ms, release ms (may be +inf), make-up gain dB,
  // side-chain high-pass Hz (bounded 0..200, active above 5), mix % (0..100).
  void SetParameters(double thresholdDb, int32_t ratioIndex, double attackMs, double releaseMs,
                     double gainDb, double filterHz, double mixPercent) noexcept;
  // Audio thread; no allocation. One sample in, one out. A non-finite input
  // sample is processed as 0.0 on every path.
  double ProcessSample(double input) noexcept;

  // Audio thread; no allocation. ProcessSample of two channels (left and
  // right, or any two), their circuit steps run in lockstep where they can
  // (CircuitSolver::StepPair): each output bit for bit that of ProcessSample.
  static void ProcessSamplePair(CompressorChannel& left, CompressorChannel& right,
                                double leftInput, double rightInput, double& leftOutput,
                                double& rightOutput) noexcept;

  // Element indices of the two control sources, and the output node.
  static constexpr int32_t kPositiveControlIndex = 4;
  static constexpr int32_t kNegativeControlIndex = 5;
  static constexpr int32_t kOutputNode = 6;

  // Settings.
  double mSampleRate = 44100.0;     // Hz, at least 1
  double mThresholdDb = -20.0;      // dB, stored unchanged
  double mRatio = 4.0;              // 1.5, 2, 3, 4 or 6
  double mAttackMs = 1.0;           // ms, stored unchanged
  double mReleaseMs = 100.0;        // ms, stored unchanged; may be +inf
  double mOutputGain = 1.0;         // linear make-up gain of the wet path
  double mSideChainFilterHz = 0.0;  // Hz, 0..200; the filter acts above 5 Hz
  double mMix = 1.0;                // wet share 0..1
  // Detector and control states.
  double mEnvelope = 0.0;           // linear peak envelope
  double mControlVolts = 0.0;       // smoothed bridge control voltage, V, 0..15
  // Coefficients (one-pole, 0..1).
  double mAttackCoefficient = 0.0;
  double mReleaseCoefficient = 0.0;
  double mControlSmoothing = 0.0;   // 0.5 ms time constant
  // Output to the owner.
  double mGainReductionDb = 0.0;    // gain reduction of the last sample, dB, never positive
  // Side-chain high-pass states and coefficient.
  double mHighPassPrevIn = 0.0;
  double mHighPassPrevOut = 0.0;
  double mHighPassCoefficient = 1.0;

private:
  // The parts of ProcessSample: the detector and the control voltage up to
  // the circuit's input (returns the sample as the circuit takes it), and
  // from the circuit's output (the DC blocker, gain and mix).
  double PrepareStep(double input) noexcept;
  double FinishSample(double out, double x) noexcept;

  // Attack, release and high-pass coefficients from the current settings;
  // the end of SetSampleRate and of SetParameters.
  void UpdateCoefficients() noexcept;

  // The last evaluation of each derived coefficient and the exact bits of
  // what it was computed from. SetParameters runs once per sample, mostly
  // with the settings of the sample before; an input whose bits match gives
  // the stored result, which is what computing it again gives (the same
  // operations on the same operands), and the field is written from it as
  // before, so a coefficient field written from outside is overwritten
  // exactly as a recomputation would.
  struct CachedCoefficient
  {
    uint64_t mInputBits[2] = {0, 0};
    double mValue = 0.0;
    bool mValid = false;
  };
  CachedCoefficient mCachedOutputGain;   // from gain dB
  CachedCoefficient mCachedAttack;       // from attack ms (floored) and the rate
  CachedCoefficient mCachedRelease;      // from release ms (floored) and the rate
  CachedCoefficient mCachedHighPass;     // from filter Hz and the rate
  // The slot's value for inputs first and second, computed by `compute`
  // when either differs in any bit from the slot's.
  template <typename Compute>
  static double Cached(CachedCoefficient& slot, double first, double second,
                       Compute compute) noexcept;
};
