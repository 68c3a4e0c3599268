// Cost of the compressor channel per sample: ns per sample and mean Newton
// solves per sample for silence, a compressed sine and a program-like signal
// at 44.1 and 96 kHz; the real-time factor of a stereo pair at 48 kHz under
// heavy gain reduction; and whether a long silence (states decaying into
// subnormal numbers) makes samples dearer.

#include "CompressorChannel.h"

#include <benchmark/benchmark.h>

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
  kSine = 1,     // 1 kHz at -6 dBFS
  kProgram = 2,  // decaying transients every 125 ms over a -18 dBFS 220 Hz tone
};

std::vector<double> MakeSignal(Signal signal, double rate, int64_t frames)
{
  std::vector<double> samples(static_cast<size_t>(frames), 0.0);
  for (int64_t i = 0; i < frames; ++i)
  {
    const double t = static_cast<double>(i) / rate;
    double x = 0.0;
    if (signal == kSine)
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

void BM_Channel(benchmark::State& state)
{
  const Signal signal = static_cast<Signal>(state.range(0));
  const double rate = static_cast<double>(state.range(1));
  const std::vector<double> input = MakeSignal(signal, rate, static_cast<int64_t>(rate));
  CompressorChannel channel;
  channel.SetSampleRate(rate);
  Configure(channel);
  const uint64_t solvesBefore = channel.mSolveCount;
  int64_t samples = 0;
  for (auto _ : state)
  {
    double sum = 0.0;
    for (const double x : input)
    {
      channel.SetParameters(-20.0, 3, 1.0, 100.0, 0.0, 0.0, 100.0);
      sum += channel.ProcessSample(x);
    }
    benchmark::DoNotOptimize(sum);
    samples += static_cast<int64_t>(input.size());
  }
  state.SetItemsProcessed(samples);
  state.counters["ns_per_sample"] = benchmark::Counter(
      static_cast<double>(samples), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
  state.counters["solves_per_sample"] =
      static_cast<double>(channel.mSolveCount - solvesBefore) / static_cast<double>(samples);
}
BENCHMARK(BM_Channel)
    ->ArgNames({"signal", "rate"})
    ->ArgsProduct({{kSilence, kSine, kProgram}, {44100, 96000}})
    ->Unit(benchmark::kMillisecond);

// Stereo pair at 48 kHz, the plug-in's per-sample order (settings then
// sample, left then right), -6 dBFS sine: rtf is seconds of stereo audio
// processed per second of one core.
void BM_StereoRealTime48k(benchmark::State& state)
{
  const double rate = 48000.0;
  const std::vector<double> left = MakeSignal(kSine, rate, 48000);
  const std::vector<double> right = MakeSignal(kProgram, rate, 48000);
  CompressorChannel channelL;
  CompressorChannel channelR;
  channelL.SetSampleRate(rate);
  channelR.SetSampleRate(rate);
  int64_t frames = 0;
  for (auto _ : state)
  {
    double sum = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
    {
      channelL.SetParameters(-20.0, 3, 1.0, 100.0, 0.0, 0.0, 100.0);
      channelR.SetParameters(-20.0, 3, 1.0, 100.0, 0.0, 0.0, 100.0);
      sum += channelL.ProcessSample(left[i]);
      sum += channelR.ProcessSample(right[i]);
    }
    benchmark::DoNotOptimize(sum);
    frames += static_cast<int64_t>(left.size());
  }
  state.counters["rtf"] =
      benchmark::Counter(static_cast<double>(frames) / rate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StereoRealTime48k)->Unit(benchmark::kMillisecond);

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
