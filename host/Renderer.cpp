/*
 * Pulls audio from a source block by block, runs it through the plug-in and pushes the result to a
 * sink. Stream checks the arguments and picks the sample type, StreamAs holds the loop, and Render
 * supplies a source and sink that work on audio in memory. The plug-in must already be started
 * with the same channel count and precision and with at least this block size. A failure of the
 * source, the plug-in or the sink ends the run.
 */
#include "Renderer.h"

#include <algorithm>

namespace morvane::host {

using namespace Steinberg;

namespace {

template <typename T>
bool StreamAs(PluginInstance& plugin, size_t nch, const Renderer::Source& source, const Renderer::Sink& sink,
              size_t totalFrames, size_t blockSize, const std::vector<Renderer::Change>& changes,
              const Renderer::Progress& progress, std::string& error) {
  // Source and sink exchange doubles whatever T is. The same planar buffers bring the input in and
  // carry the output away, and nothing is resized after the pointers are taken, so they stay
  // valid.
  std::vector<std::vector<double>> planar(nch, std::vector<double>(blockSize));
  std::vector<std::vector<T>> inBuf(nch, std::vector<T>(blockSize));
  std::vector<std::vector<T>> outBuf(nch, std::vector<T>(blockSize));
  std::vector<double*> planarPtr(nch);
  std::vector<T*> inPtr(nch), outPtr(nch);
  for (size_t c = 0; c < nch; ++c) {
    planarPtr[c] = planar[c].data();
    inPtr[c] = inBuf[c].data();
    outPtr[c] = outBuf[c].data();
  }
  // Offset 0 makes the settings apply from the first sample. The first process call uses them up,
  // so later blocks carry none.
  for (const Renderer::Change& ch : changes) plugin.QueueChange(ch.id, 0, ch.normalized);
  size_t done = 0;
  for (;;) {
    size_t n = 0;
    if (!source(planarPtr.data(), blockSize, n, error)) return false;
    // Only zero frames mean the end; a short block does not. With blocks of 512, Render passes
    // 1200 frames as 512, 512 and 176.
    if (n == 0) break;
    // Keeps the copies inside the buffers if a source reports more frames than it was asked for.
    n = std::min(n, blockSize);
    for (size_t c = 0; c < nch; ++c)
      for (size_t i = 0; i < n; ++i) inBuf[c][i] = static_cast<T>(planar[c][i]);
    tresult r;
    if constexpr (sizeof(T) == 4)
      r = plugin.Process32(inPtr.data(), outPtr.data(), static_cast<int>(n));
    else
      r = plugin.Process64(inPtr.data(), outPtr.data(), static_cast<int>(n));
    if (r != kResultOk) {
      error = "the plug-in failed to process a block";
      return false;
    }
    for (size_t c = 0; c < nch; ++c)
      for (size_t i = 0; i < n; ++i) planar[c][i] = static_cast<double>(outBuf[c][i]);
    if (!sink(planarPtr.data(), n, error)) return false;
    done += n;
    if (progress) progress(done, totalFrames);
  }
  // With no audio there was no process call to deliver the changes, so they are flushed; a state
  // saved afterwards can then reflect them.
  if (done == 0 && !changes.empty()) plugin.Flush();
  return true;
}

}  // namespace

bool Renderer::Stream(PluginInstance& plugin, int channels, const Source& source, const Sink& sink,
                      size_t totalFrames, int blockSize, int precision, const std::vector<Change>& firstBlockChanges,
                      const Progress& progress, std::string& error) {
  if (channels < 1 || channels > 2) {
    error = "only mono and stereo input is rendered";
    return false;
  }
  if (blockSize < 1) {
    error = "block size must be at least 1";
    return false;
  }
  const size_t nch = static_cast<size_t>(channels);
  const size_t block = static_cast<size_t>(blockSize);
  // Only 64 selects double; other values run as float.
  if (precision == 64)
    return StreamAs<double>(plugin, nch, source, sink, totalFrames, block, firstBlockChanges, progress, error);
  return StreamAs<float>(plugin, nch, source, sink, totalFrames, block, firstBlockChanges, progress, error);
}

// out is reset before Stream checks the channel count, so a refused call still discards its old
// samples. Each input channel must hold at least in.Frames() samples.
bool Renderer::Render(PluginInstance& plugin, const AudioData& in, AudioData& out, int blockSize, int precision,
                      const std::vector<Change>& firstBlockChanges, const Progress& progress, std::string& error) {
  const size_t frames = in.Frames();
  out.sampleRate = in.sampleRate;
  out.channels.assign(in.channels.size(), std::vector<double>());
  for (auto& ch : out.channels) ch.reserve(frames);
  size_t read = 0;
  const Source source = [&](double* const* channels, size_t maxFrames, size_t& got, std::string&) {
    // read persists between calls, so 1000 frames in blocks of 512 give 512, 488 and then 0, which
    // ends the loop.
    got = std::min(maxFrames, frames - read);
    for (size_t c = 0; c < in.channels.size(); ++c)
      std::copy_n(in.channels[c].begin() + static_cast<std::ptrdiff_t>(read), got, channels[c]);
    read += got;
    return true;
  };
  // Appends in call order; the space reserved above spares the channels from growing block by
  // block.
  const Sink sink = [&](const double* const* channels, size_t n, std::string&) {
    for (size_t c = 0; c < out.channels.size(); ++c)
      out.channels[c].insert(out.channels[c].end(), channels[c], channels[c] + n);
    return true;
  };
  return Stream(plugin, static_cast<int>(in.channels.size()), source, sink, frames, blockSize, precision,
                firstBlockChanges, progress, error);
}

}  // namespace morvane::host
