#pragma once
// The audio side of a plug-in: processing and reset hooks, sample rate, block
// size, host bypass and the processor entry the format wrappers call.
//
// Lifecycle: the wrapper sets the sample rate and block size while processing
// is stopped (host's set-up thread), calls ResetChannels, and then calls
// ProcessBuffers on the audio thread for every block. SetBlockSize allocates
// only when the size exceeds BufferCapacity(); ReserveBuffers sizes the
// buffers ahead so that a wrapper may raise the block size on the audio
// thread without allocating.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "IPlugConstants.h"
#include "IPlugStructs.h"
#include "ScopedDenormalFlush.h"

namespace iplug {

class IPlugProcessor
{
public:
  explicit IPlugProcessor(const Config& config);
  virtual ~IPlugProcessor();

  IPlugProcessor(const IPlugProcessor&) = delete;
  IPlugProcessor& operator=(const IPlugProcessor&) = delete;
  IPlugProcessor(IPlugProcessor&&) = delete;
  IPlugProcessor& operator=(IPlugProcessor&&) = delete;

  // Audio thread; no allocation, lock or system call. Two input and two
  // output channels, each valid for nFrames (0 allowed). Default: copies
  // inputs to outputs.
  virtual void ProcessAudioBlock(sample** inputs, sample** outputs, int nFrames) noexcept;
  // Set-up thread, never while a block is processed (audio thread only where a
  // wrapper resets before a longer block). Default: nothing.
  virtual void ResetChannels();

  // Any thread (atomics). Sample rate in Hz.
  double GetSampleRate() const noexcept { return mSampleRate.load(std::memory_order_relaxed); }
  void SetSampleRate(double sampleRate) noexcept;
  // Any thread to read; set only while not processing (allocates when the
  // size exceeds BufferCapacity()).
  int GetBlockSize() const noexcept { return mBlockSize.load(std::memory_order_relaxed); }
  void SetBlockSize(int blockSize);
  // Not on the audio thread: sizes the processor's own buffers to at least frames.
  void ReserveBuffers(int frames);
  // Frames per slice that ProcessBuffers hands to ProcessAudioBlock.
  int BufferCapacity() const noexcept { return mCapacity; }

  // Any thread (atomic). Host bypass: input copied to output, no processing.
  bool GetBypassed() const noexcept { return mBypassed.load(std::memory_order_relaxed); }
  void SetBypassed(bool bypassed) noexcept { mBypassed.store(bypassed, std::memory_order_relaxed); }

  int GetLatency() const noexcept { return mLatency; }
  const std::vector<IOConfig>& IOConfigs() const noexcept { return mIOConfigs; }

  // Audio thread; never allocates, locks or throws. The processor entry of
  // the format wrappers, for T = float or double. Denormals are flushed while
  // ProcessAudioBlock runs, and only then: the copies and conversions around
  // it keep subnormal samples exactly, whatever mode the caller runs in.
  // ProcessAudioBlock always sees two input and two output double channels:
  // an input that is missing (nIn < 2, a null array or pointer) reads zeros,
  // a missing output goes to scratch. 32-bit buffers are converted to doubles
  // and back; a double beyond the float range comes back as the largest
  // float of its sign, never as an infinity. Blocks longer than
  // BufferCapacity() are processed in slices. With host bypass on, each connected output gets its
  // input (silence when the input is missing) and ProcessAudioBlock is not
  // called. nFrames <= 0 still calls ProcessAudioBlock once with 0 frames.
  template <typename T>
  void ProcessBuffers(T** inputs, int nIn, T** outputs, int nOut, int nFrames) noexcept;

private:
  template <typename T>
  static T* Channel(T** buffers, int n, int c) noexcept
  {
    return (buffers != nullptr && c < n) ? buffers[c] : nullptr;
  }

  // Nearest float to v; beyond the float range the largest float of v's sign.
  static float ToFloatSaturated(double v) noexcept
  {
    constexpr float kLargest = std::numeric_limits<float>::max();
    if (v > static_cast<double>(kLargest))
      return kLargest;
    if (v < -static_cast<double>(kLargest))
      return -kLargest;
    return static_cast<float>(v);
  }

  template <typename T>
  static void PassThrough(T** inputs, int nIn, T** outputs, int nOut, int nFrames) noexcept;

  std::atomic<double> mSampleRate{kDefaultSampleRate};
  std::atomic<int> mBlockSize{kDefaultBlockSize};
  std::atomic<bool> mBypassed{false};
  int mLatency = 0;
  std::vector<IOConfig> mIOConfigs;

  // The processor's own buffers, mCapacity frames each.
  int mCapacity = 0;
  std::vector<sample> mZeros;
  std::vector<sample> mIn[2];
  std::vector<sample> mOut[2];
};

template <typename T>
void IPlugProcessor::PassThrough(T** inputs, int nIn, T** outputs, int nOut, int nFrames) noexcept
{
  if (nFrames <= 0)
    return;
  const size_t bytes = static_cast<size_t>(nFrames) * sizeof(T);
  for (int c = 0; c < 2; ++c)
  {
    T* src = Channel(inputs, nIn, c);
    T* dst = Channel(outputs, nOut, c);
    if (dst == nullptr || dst == src)
      continue;
    if (src != nullptr)
      std::memmove(dst, src, bytes);
    else
      std::memset(dst, 0, bytes);
  }
}

template <typename T>
void IPlugProcessor::ProcessBuffers(T** inputs, int nIn, T** outputs, int nOut, int nFrames) noexcept
{
  static_assert(std::is_same<T, float>::value || std::is_same<T, double>::value,
                "ProcessBuffers takes 32-bit or 64-bit floating-point buffers");
  const int total = nFrames > 0 ? nFrames : 0;
  if (GetBypassed())
  {
    PassThrough(inputs, nIn, outputs, nOut, total);
    return;
  }
  int done = 0;
  do
  {
    const int n = std::min(total - done, mCapacity);
    sample* in[2];
    sample* out[2];
    if constexpr (std::is_same<T, double>::value)
    {
      for (int c = 0; c < 2; ++c)
      {
        T* src = Channel(inputs, nIn, c);
        T* dst = Channel(outputs, nOut, c);
        in[c] = src != nullptr ? src + done : mZeros.data();
        out[c] = dst != nullptr ? dst + done : mOut[c].data();
      }
    }
    else
    {
      const ScopedDenormalFlush exact(ScopedDenormalFlush::kKeepDenormals);
      for (int c = 0; c < 2; ++c)
      {
        const T* src = Channel(inputs, nIn, c);
        sample* converted = mIn[c].data();
        if (src != nullptr)
          for (int i = 0; i < n; ++i)
            converted[i] = static_cast<sample>(src[done + i]);
        else
          std::fill(converted, converted + n, 0.0);
        in[c] = converted;
        out[c] = mOut[c].data();
      }
    }
    {
      // The flush covers the plug-in's arithmetic only: under it the
      // conversions would turn a subnormal float into 0 on the way in and out.
      const ScopedDenormalFlush flush;
      ProcessAudioBlock(in, out, n);
    }
    if constexpr (std::is_same<T, float>::value)
    {
      const ScopedDenormalFlush exact(ScopedDenormalFlush::kKeepDenormals);
      for (int c = 0; c < 2; ++c)
      {
        if (T* dst = Channel(outputs, nOut, c))
          for (int i = 0; i < n; ++i)
            dst[done + i] = ToFloatSaturated(out[c][i]);
      }
    }
    done += n;
  } while (done < total);
}

} // namespace iplug
