/*
 * Holds the processor's set-up side: sample rate, block size and the buffers that bound each slice
 * in ProcessBuffers. Invalid rates and sizes are ignored, leaving the previous setting.
 */
#include "IPlugProcessor.h"

#include <cmath>

namespace iplug {

IPlugProcessor::IPlugProcessor(const Config& config)
  : mLatency(config.latency)
{
  ParseChannelIOStr(config.channelIOStr, mIOConfigs);
  // ProcessBuffers advances by at most mCapacity frames per pass, so a capacity of 0 would keep
  // its loop from ending.
  ReserveBuffers(kDefaultBlockSize);
}

IPlugProcessor::~IPlugProcessor() = default;

void IPlugProcessor::ProcessAudioBlock(sample** inputs, sample** outputs, int nFrames) noexcept
{
  PassThrough(inputs, 2, outputs, 2, nFrames);
}

void IPlugProcessor::ResetChannels() {}

void IPlugProcessor::SetSampleRate(double sampleRate) noexcept
{
  if (std::isfinite(sampleRate) && sampleRate > 0.0)
    mSampleRate.store(sampleRate, std::memory_order_relaxed);
}

void IPlugProcessor::SetBlockSize(int blockSize)
{
  if (blockSize <= 0)
    return;
  ReserveBuffers(blockSize);
  mBlockSize.store(blockSize, std::memory_order_relaxed);
}

void IPlugProcessor::ReserveBuffers(int frames)
{
  // Buffers only grow, so returning to a smaller block size keeps the larger capacity.
  if (frames <= mCapacity)
    return;
  const auto size = static_cast<size_t>(frames);
  mZeros.assign(size, 0.0);
  for (int c = 0; c < 2; ++c)
  {
    mIn[c].assign(size, 0.0);
    mOut[c].assign(size, 0.0);
  }
  mCapacity = frames;
}

template void IPlugProcessor::ProcessBuffers<float>(float**, int, float**, int, int) noexcept;
template void IPlugProcessor::ProcessBuffers<double>(double**, int, double**, int, int) noexcept;

} // namespace iplug
