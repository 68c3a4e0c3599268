/*
 * Feeds a whole recording through a started plug-in in blocks and collects the result as doubles.
 * Render checks the input and picks the sample type; RenderAs then queues the parameter changes,
 * copies each block into buffers of that type, processes it and copies the output back. The input
 * and output must be different objects, because the output is overwritten with zeros before the
 * input is read.
 */
#include "Renderer.h"

#include <algorithm>

namespace morvane::host {

using namespace Steinberg;

namespace {

template <typename T>
bool RenderAs(PluginInstance& plugin, const AudioData& in, AudioData& out, int blockSize,
              const std::vector<Renderer::Change>& changes, const Renderer::Progress& progress, std::string& error) {
  const size_t nch = in.channels.size();
  const size_t frames = in.Frames();
  out.sampleRate = in.sampleRate;
  out.channels.assign(nch, std::vector<double>(frames, 0.0));
  std::vector<std::vector<T>> inBuf(nch, std::vector<T>(static_cast<size_t>(blockSize)));
  std::vector<std::vector<T>> outBuf(nch, std::vector<T>(static_cast<size_t>(blockSize)));
  std::vector<T*> inPtr(nch), outPtr(nch);
  for (size_t c = 0; c < nch; ++c) {
    // The buffers are never resized after this, so these pointers stay valid for every block.
    inPtr[c] = inBuf[c].data();
    outPtr[c] = outBuf[c].data();
  }
  // Offset 0 puts the values at the start of the first block. With no frames there is no block to
  // carry them, so Flush delivers them instead.
  for (const Renderer::Change& ch : changes) plugin.QueueChange(ch.id, 0, ch.normalized);
  if (frames == 0 && !changes.empty()) plugin.Flush();
  for (size_t done = 0; done < frames;) {
    // The last block may be short: 1000 frames in blocks of 512 run as 512 and then 488.
    const size_t n = std::min(frames - done, static_cast<size_t>(blockSize));
    for (size_t c = 0; c < nch; ++c)
      for (size_t i = 0; i < n; ++i) inBuf[c][i] = static_cast<T>(in.channels[c][done + i]);
    tresult r;
    // The choice must be made at compile time, since a float pointer array does not fit Process64,
    // nor a double one Process32.
    if constexpr (sizeof(T) == 4)
      r = plugin.Process32(inPtr.data(), outPtr.data(), static_cast<int>(n));
    else
      r = plugin.Process64(inPtr.data(), outPtr.data(), static_cast<int>(n));
    if (r != kResultOk) {
      // Blocks finished earlier stay in out, and the rest of it remains zero.
      error = "the plug-in failed to process a block";
      return false;
    }
    for (size_t c = 0; c < nch; ++c)
      for (size_t i = 0; i < n; ++i) out.channels[c][done + i] = static_cast<double>(outBuf[c][i]);
    done += n;
    if (progress) progress(done, frames);
  }
  return true;
}

}  // namespace

bool Renderer::Render(PluginInstance& plugin, const AudioData& in, AudioData& out, int blockSize, int precision,
                      const std::vector<Change>& firstBlockChanges, const Progress& progress, std::string& error) {
  if (in.channels.empty() || in.channels.size() > 2) {
    error = "only mono and stereo input is rendered";
    return false;
  }
  if (blockSize < 1) {
    error = "block size must be at least 1";
    return false;
  }
  if (precision == 64) return RenderAs<double>(plugin, in, out, blockSize, firstBlockChanges, progress, error);
  return RenderAs<float>(plugin, in, out, blockSize, firstBlockChanges, progress, error);
}

}  // namespace morvane::host
