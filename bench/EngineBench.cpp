// Cost of the compressor channel per sample, for the dense (literal) step
// and the structured one in the same run: ns per sample of each, their
// ratio and the mean Newton solves per sample for silence, the heavy case (a
// compressed sine) and a program-like signal at 44.1 and 96 kHz; the same
// for the circuit step alone, with two channels in lockstep beside them;
// the real-time factor of a stereo pair at 48 kHz under the literal, the
// structured and the lockstep step; and whether a long silence (states
// decaying into subnormal numbers) makes samples dearer.

#include "ChannelElimination.h"
#include "CompressorChannel.h"
#include "DiodeModel.h"
#include "StampTarget.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace
{
constexpr double kPi = 3.141592653589793;

enum Signal : int64_t
{
  kSilence = 0,
  kHeavy = 1,    // 1 kHz sine at -6 dBFS: about 10 dB of gain reduction
  kProgram = 2,  // decaying transients every 125 ms over a -18 dBFS 220 Hz tone
};

std::vector<double> MakeSignal(Signal signal, double rate, int64_t frames)
{
  std::vector<double> samples(static_cast<size_t>(frames), 0.0);
  for (int64_t i = 0; i < frames; ++i)
  {
    const double t = static_cast<double>(i) / rate;
    double x = 0.0;
    if (signal == kHeavy)
      x = 0.5 * std::sin(2.0 * kPi * 1000.0 * t);
    else if (signal == kProgram)
    {
      const double sinceHit = std::fmod(t, 0.125);
      x = 0.125 * std::sin(2.0 * kPi * 220.0 * t) +
          0.9 * std::exp(-sinceHit / 0.015) * std::sin(2.0 * kPi * 1800.0 * sinceHit);
    }
    samples[static_cast<size_t>(i)] = x;
  }
  return samples;
}

// Heavy-compression settings: threshold -20 dB, ratio step 3 (4:1).
void Configure(CompressorChannel& channel)
{
  channel.SetParameters(-20.0, 3, 1.0, 100.0, 0.0, 0.0, 100.0);
}

using Method = CircuitSolver::StepMethod;

// Seconds that `body` takes; its result goes into `sink`, which the
// benchmark keeps alive.
template <typename Body>
double Seconds(Body body, double& sink)
{
  const auto start = std::chrono::steady_clock::now();
  const double result = body();
  const auto stop = std::chrono::steady_clock::now();
  sink += result;
  return std::chrono::duration<double>(stop - start).count();
}

// Seconds to process `input` once through `channel`, in the plug-in's
// per-sample order (settings, then the sample).
double TimeChannel(CompressorChannel& channel, const std::vector<double>& input, double& sink)
{
  return Seconds(
      [&] {
        double sum = 0.0;
        for (const double x : input)
        {
          Configure(channel);
          sum += channel.ProcessSample(x);
        }
        return sum;
      },
      sink);
}

// One channel, the dense (literal) step and the structured one on the same
// second of signal, timed alternately in every iteration so that both see
// the same load. The iteration time is the structured step's; the counters
// give both per-sample costs and the literal's cost over the structured's.
void BM_Channel(benchmark::State& state)
{
  const Signal signal = static_cast<Signal>(state.range(0));
  const double rate = static_cast<double>(state.range(1));
  const std::vector<double> input = MakeSignal(signal, rate, static_cast<int64_t>(rate));
  CompressorChannel literal;
  CompressorChannel fast;
  literal.mStepMethod = Method::kLiteral;
  for (CompressorChannel* channel : {&literal, &fast})
  {
    channel->SetSampleRate(rate);
    Configure(*channel);
  }
  const uint64_t solvesBefore = fast.mSolveCount;
  double literalSeconds = 0.0;
  double fastSeconds = 0.0;
  double sink = 0.0;
  int64_t samples = 0;
  for (auto _ : state)
  {
    literalSeconds += TimeChannel(literal, input, sink);
    const double seconds = TimeChannel(fast, input, sink);
    fastSeconds += seconds;
    state.SetIterationTime(seconds);
    samples += static_cast<int64_t>(input.size());
  }
  benchmark::DoNotOptimize(sink);
  const double perSample = 1e9 / static_cast<double>(samples);
  state.counters["literal_ns_per_sample"] = literalSeconds * perSample;
  state.counters["fast_ns_per_sample"] = fastSeconds * perSample;
  state.counters["literal_over_fast"] = literalSeconds / fastSeconds;
  state.counters["solves_per_sample"] =
      static_cast<double>(fast.mSolveCount - solvesBefore) / static_cast<double>(samples);
}
BENCHMARK(BM_Channel)
    ->ArgNames({"signal", "rate"})
    ->ArgsProduct({{kSilence, kHeavy, kProgram}, {44100, 96000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The circuit step alone: a channel's run of the signal is recorded (the
// sample the circuit takes and the control voltage of every sample), then
// replayed into solvers that only step: the literal step, the structured
// step, and two structured solvers in lockstep (the second replaying the
// run of 0.8 times the signal, 101 samples later, so that the two lanes
// differ). ns per step of each, and the literal's cost over the others'.
struct CircuitRun
{
  std::vector<double> mInputs;
  std::vector<double> mControlVolts;
};

CircuitRun RecordRun(const std::vector<double>& input, double rate)
{
  CompressorChannel channel;
  channel.SetSampleRate(rate);
  CircuitRun run;
  for (const double x : input)
  {
    Configure(channel);
    channel.ProcessSample(x);
    run.mInputs.push_back(x);
    run.mControlVolts.push_back(channel.mControlVolts);
  }
  return run;
}

void BM_CircuitStep(benchmark::State& state)
{
  const Signal signal = static_cast<Signal>(state.range(0));
  const double rate = static_cast<double>(state.range(1));
  const int64_t frames = static_cast<int64_t>(rate);
  const std::vector<double> input = MakeSignal(signal, rate, frames);
  std::vector<double> other(input.size(), 0.0);
  for (size_t i = 101; i < input.size(); ++i)
    other[i] = 0.8 * input[i - 101];
  const CircuitRun run = RecordRun(input, rate);
  const CircuitRun otherRun = RecordRun(other, rate);

  CompressorChannel literal;
  CompressorChannel fast;
  CompressorChannel pairA;
  CompressorChannel pairB;
  literal.mStepMethod = Method::kLiteral;
  for (CompressorChannel* solver : {&literal, &fast, &pairA, &pairB})
    solver->SetSampleRate(rate);
  auto setControls = [](CircuitSolver& s, double volts) {
    s.SetElementValue(CompressorChannel::kPositiveControlIndex, volts);
    s.SetElementValue(CompressorChannel::kNegativeControlIndex, -volts);
  };
  auto stepSingle = [&](CircuitSolver& s) {
    double sum = 0.0;
    for (size_t i = 0; i < run.mInputs.size(); ++i)
    {
      setControls(s, run.mControlVolts[i]);
      sum += s.Step(run.mInputs[i], CompressorChannel::kOutputNode);
    }
    return sum;
  };
  auto stepPair = [&] {
    double sum = 0.0;
    for (size_t i = 0; i < run.mInputs.size(); ++i)
    {
      setControls(pairA, run.mControlVolts[i]);
      setControls(pairB, otherRun.mControlVolts[i]);
      double a = 0.0;
      double b = 0.0;
      CircuitSolver::StepPair(pairA, pairB, run.mInputs[i], otherRun.mInputs[i],
                              CompressorChannel::kOutputNode, a, b);
      sum += a + b;
    }
    return sum;
  };
  double literalSeconds = 0.0;
  double fastSeconds = 0.0;
  double pairSeconds = 0.0;
  double sink = 0.0;
  int64_t steps = 0;
  for (auto _ : state)
  {
    literalSeconds += Seconds([&] { return stepSingle(literal); }, sink);
    const double seconds = Seconds([&] { return stepSingle(fast); }, sink);
    fastSeconds += seconds;
    state.SetIterationTime(seconds);
    pairSeconds += Seconds(stepPair, sink);
    steps += frames;
  }
  benchmark::DoNotOptimize(sink);
  const double perStep = 1e9 / static_cast<double>(steps);
  state.counters["literal_ns_per_step"] = literalSeconds * perStep;
  state.counters["fast_ns_per_step"] = fastSeconds * perStep;
  state.counters["lockstep_ns_per_step"] = pairSeconds * perStep / 2.0;
  state.counters["literal_over_fast"] = literalSeconds / fastSeconds;
  state.counters["literal_over_lockstep"] = 2.0 * literalSeconds / pairSeconds;
}
BENCHMARK(BM_CircuitStep)
    ->ArgNames({"signal", "rate"})
    ->ArgsProduct({{kSilence, kHeavy, kProgram}, {44100, 96000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The written-out solve of the channel's usual pivot order alone, on one
// fixed system of the heavy case (44.1 kHz, a second into the signal): with
// range(0) = 1 every solve's diode entries take +0 formed from the last
// unknown of the solve before, so that the solves form one dependency chain
// as the Newton iterations do (the latency of a solve); with 0 the solves
// are independent and the core may overlap them (the throughput).
// The first Newton iteration's system of a channel a second into the heavy
// case at 44.1 kHz, and the entries its diodes stamp.
struct HeavySystem
{
  std::vector<double> mMatrix;
  std::vector<double> mRhs;
  std::vector<int32_t> mDiodeEntries;
  std::vector<int32_t> mDiodeRows;
};

HeavySystem MakeHeavySystem()
{
  const double rate = 44100.0;
  const std::vector<double> input = MakeSignal(kHeavy, rate, 44100);
  CompressorChannel channel;
  channel.SetSampleRate(rate);
  for (const double x : input)
  {
    Configure(channel);
    channel.ProcessSample(x);
  }
  constexpr int32_t n = kChannelSize;
  HeavySystem system{channel.mStaticMatrix, channel.mStepRhs, {}, {}};
  const StampTarget target{system.mMatrix.data(), system.mRhs.data(), n};
  for (const CircuitElement* diode : channel.mDiodes)
  {
    StampDiode(*diode, target);
    for (const int32_t a : {diode->mNode1, diode->mNode2})
    {
      if (a <= 0)
        continue;
      system.mDiodeRows.push_back(a - 1);
      for (const int32_t b : {diode->mNode1, diode->mNode2})
        if (b > 0)
          system.mDiodeEntries.push_back((a - 1) * n + (b - 1));
    }
  }
  return system;
}

void BM_ChannelSolve(benchmark::State& state)
{
  const bool chained = state.range(0) != 0;
  const HeavySystem system = MakeHeavySystem();
  const std::vector<double>& matrix = system.mMatrix;
  const std::vector<double>& rhs = system.mRhs;
  std::vector<double> a(matrix.size());
  std::vector<double> b(rhs.size());
  std::vector<double> x(rhs.size(), 0.0);
  const ChannelPlan& plan = kChannelPlans[0];
  int64_t solved = 0;
  for (auto _ : state)
  {
    const double zero = chained ? x[0] - x[0] : 0.0;
    std::copy(matrix.begin(), matrix.end(), a.begin());
    std::copy(rhs.begin(), rhs.end(), b.begin());
    for (const int32_t e : system.mDiodeEntries)
      a[static_cast<size_t>(e)] += zero;
    for (const int32_t e : system.mDiodeRows)
      b[static_cast<size_t>(e)] += zero;
    PlanExit exit;
    solved += plan.mSolve(a.data(), b.data(), x.data(), exit) == LinearSolveResult::kSolved &&
              exit.mColumn < 0;
    benchmark::ClobberMemory();
  }
  state.counters["all_in_plan"] = static_cast<double>(solved) /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChannelSolve)->ArgName("chained")->Arg(1)->Arg(0);

// The same system solved twice at once by the lockstep plan (one copy per
// lane), chained as BM_ChannelSolve/chained:1; the time is per pair.
void BM_ChannelPairSolve(benchmark::State& state)
{
  const HeavySystem system = MakeHeavySystem();
  const std::vector<double>& matrix = system.mMatrix;
  const std::vector<double>& rhs = system.mRhs;
  constexpr size_t n = kChannelSize;
  std::vector<double> a(2 * n * n, 0.0);
  std::vector<double> b(2 * n);
  std::vector<double> x(2 * n, 0.0);
  int64_t solved = 0;
  for (auto _ : state)
  {
    const double zero = x[0] - x[0];
    kChannelPairPlan.mRestore(matrix.data(), matrix.data(), a.data());
    for (size_t i = 0; i < n; ++i)
    {
      b[2 * i] = rhs[i] + zero;
      b[2 * i + 1] = rhs[i] + zero;
    }
    PlanExit exit;
    solved += kChannelPairPlan.mSolve(a.data(), b.data(), x.data(), exit) == 3 && exit.mColumn < 0;
    benchmark::ClobberMemory();
  }
  state.counters["all_in_plan"] = static_cast<double>(solved) /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChannelPairSolve);

// Stereo pair at 48 kHz, the plug-in's per-sample order (settings then
// sample, left then right): heavy case on the left, program on the right.
// rtf is seconds of stereo audio processed per second of one core, for the
// literal step, the structured step, and the structured step with both
// channels in lockstep (ProcessSamplePair), timed alternately; the
// iteration time is the lockstep pair's.
void BM_StereoRealTime48k(benchmark::State& state)
{
  const double rate = 48000.0;
  const std::vector<double> left = MakeSignal(kHeavy, rate, 48000);
  const std::vector<double> right = MakeSignal(kProgram, rate, 48000);
  auto processPair = [&](CompressorChannel& l, CompressorChannel& r) {
    double sum = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
    {
      Configure(l);
      Configure(r);
      sum += l.ProcessSample(left[i]);
      sum += r.ProcessSample(right[i]);
    }
    return sum;
  };
  auto processLockstep = [&](CompressorChannel& l, CompressorChannel& r) {
    double sum = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
    {
      Configure(l);
      Configure(r);
      double outL = 0.0;
      double outR = 0.0;
      CompressorChannel::ProcessSamplePair(l, r, left[i], right[i], outL, outR);
      sum += outL + outR;
    }
    return sum;
  };
  CompressorChannel literalL;
  CompressorChannel literalR;
  CompressorChannel fastL;
  CompressorChannel fastR;
  CompressorChannel pairL;
  CompressorChannel pairR;
  literalL.mStepMethod = Method::kLiteral;
  literalR.mStepMethod = Method::kLiteral;
  for (CompressorChannel* channel : {&literalL, &literalR, &fastL, &fastR, &pairL, &pairR})
    channel->SetSampleRate(rate);
  double literalSeconds = 0.0;
  double fastSeconds = 0.0;
  double lockstepSeconds = 0.0;
  double sink = 0.0;
  double audioSeconds = 0.0;
  for (auto _ : state)
  {
    literalSeconds += Seconds([&] { return processPair(literalL, literalR); }, sink);
    fastSeconds += Seconds([&] { return processPair(fastL, fastR); }, sink);
    const double seconds = Seconds([&] { return processLockstep(pairL, pairR); }, sink);
    lockstepSeconds += seconds;
    state.SetIterationTime(seconds);
    audioSeconds += static_cast<double>(left.size()) / rate;
  }
  benchmark::DoNotOptimize(sink);
  state.counters["rtf_literal"] = audioSeconds / literalSeconds;
  state.counters["rtf_fast"] = audioSeconds / fastSeconds;
  state.counters["rtf_lockstep"] = audioSeconds / lockstepSeconds;
  state.counters["literal_over_fast"] = literalSeconds / fastSeconds;
  state.counters["literal_over_lockstep"] = literalSeconds / lockstepSeconds;
}
BENCHMARK(BM_StereoRealTime48k)->UseManualTime()->Unit(benchmark::kMillisecond);

// 1 s of program signal, then 120 s of silence at 44.1 kHz. Reports the
// per-sample cost of the first and the last second of silence and their
// ratio; with range(0) = 1 the run sets flush-to-zero and denormals-are-zero
// as the plug-in wrappers do around processing.
void BM_LongSilenceDenormals(benchmark::State& state)
{
  const bool flushDenormals = state.range(0) != 0;
  const double rate = 44100.0;
  const int64_t second = 44100;
  const std::vector<double> program = MakeSignal(kProgram, rate, second);
#if defined(__SSE__)
  const unsigned int savedCsr = _mm_getcsr();
  if (flushDenormals)
    _mm_setcsr(savedCsr | 0x8040u);  // FTZ | DAZ
#endif
  double firstNs = 0.0;
  double lastNs = 0.0;
  double firstSolves = 0.0;
  double lastSolves = 0.0;
  for (auto _ : state)
  {
    CompressorChannel channel;
    Configure(channel);
    double sum = 0.0;
    for (const double x : program)
      sum += channel.ProcessSample(x);
    auto timeSilentSecond = [&](double& solvesPerSample) {
      const uint64_t solvesBefore = channel.mSolveCount;
      const auto start = std::chrono::steady_clock::now();
      for (int64_t i = 0; i < second; ++i)
        sum += channel.ProcessSample(0.0);
      const auto stop = std::chrono::steady_clock::now();
      solvesPerSample = static_cast<double>(channel.mSolveCount - solvesBefore) /
                        static_cast<double>(second);
      return std::chrono::duration<double, std::nano>(stop - start).count() /
             static_cast<double>(second);
    };
    firstNs = timeSilentSecond(firstSolves);
    for (int64_t s = 1; s < 119; ++s)
      for (int64_t i = 0; i < second; ++i)
        sum += channel.ProcessSample(0.0);
    lastNs = timeSilentSecond(lastSolves);
    benchmark::DoNotOptimize(sum);
  }
#if defined(__SSE__)
  _mm_setcsr(savedCsr);
#endif
  state.counters["first_s_ns_per_sample"] = firstNs;
  state.counters["last_s_ns_per_sample"] = lastNs;
  state.counters["last_over_first"] = lastNs / firstNs;
  state.counters["first_s_solves_per_sample"] = firstSolves;
  state.counters["last_s_solves_per_sample"] = lastSolves;
}
BENCHMARK(BM_LongSilenceDenormals)
    ->ArgName("ftz")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
