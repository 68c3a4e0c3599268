// morvane-render: renders an audio file (or a built-in demo) through a VST3
// plug-in loaded from its bundle, as a DAW would.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "AudioReader.h"
#include "AudioWriter.h"
#include "DemoSignal.h"
#include "EditorCapture.h"
#include "LevelStats.h"
#include "OutputSafety.h"
#include "ParameterSettings.h"
#include "PluginInstance.h"
#include "PluginModule.h"
#include "RenderOptions.h"
#include "Renderer.h"
#include "StateFile.h"

#ifndef MORVANE_RENDER_DEFAULT_PLUGIN
#define MORVANE_RENDER_DEFAULT_PLUGIN ""
#endif

using namespace morvane::host;

namespace {

// Returns the exit status so that callers can write return Fail(...). Run passes 2 for wrong
// options, outputs or parameter settings and leaves 1 for failures of the work itself.
int Fail(const std::string& message, int code = 1) {
  std::fprintf(stderr, "morvane-render: %s\n", message.c_str());
  return code;
}

// Redrawn only when the percentage changes.
void DrawProgress(size_t done, size_t total) {
  // Kept between calls; -1 matches no percentage, so the first call draws even at 0.
  static int lastPercent = -1;
  const int width = 40;
  // A total of 0 counts as complete, which avoids dividing by it. The cap keeps the bar at 40
  // characters when more frames arrive than were declared; otherwise width - filled would go
  // negative below.
  const double f = total ? std::min(1.0, static_cast<double>(done) / static_cast<double>(total)) : 1.0;
  const int percent = static_cast<int>(f * 100.0);
  if (percent == lastPercent) return;
  lastPercent = percent;
  const int filled = static_cast<int>(f * width);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(width - filled), '-');
  std::printf("\r[%s] %3d%%", bar.c_str(), percent);
  // 999 of 1000 frames still give 99, so 100 first appears when done reaches total. Later calls
  // return early above, and the line is ended once.
  if (done >= total) std::printf("\n");
  std::fflush(stdout);
}

// Where the audio comes from: the input file block by block, or the demo,
// which is generated whole (eight seconds); its levels are gathered on the way.
class InputAudio final {
 public:
  bool Open(const std::string& path, std::string& error) {
    if (path.empty()) {
      mDemo = DemoSignal::Generate();
      return true;
    }
    mFromFile = true;
    return mReader.Open(path, error);
  }
  int Channels() const { return mFromFile ? mReader.Channels() : static_cast<int>(mDemo.channels.size()); }
  double SampleRate() const { return mFromFile ? mReader.SampleRate() : mDemo.sampleRate; }
  // 0 when the file leaves its length open.
  size_t Frames() const {
    // A negative declared length becomes 0, since casting it directly would give a huge size_t.
    return mFromFile ? static_cast<size_t>(std::max<int64_t>(0, mReader.DeclaredFrames())) : mDemo.Frames();
  }
  bool Read(double* const* channels, size_t maxFrames, size_t& got, std::string& error) {
    if (mFromFile) {
      if (!mReader.Read(channels, maxFrames, got, error)) return false;
    } else {
      // At the end of the demo this yields 0, which the renderer takes as the end of the audio.
      // With 1000 frames left and blocks of 512, the calls give 512, 488 and 0.
      got = std::min(maxFrames, mDemo.Frames() - mDemoRead);
      for (size_t c = 0; c < mDemo.channels.size(); ++c)
        std::copy_n(mDemo.channels[c].begin() + static_cast<std::ptrdiff_t>(mDemoRead), got, channels[c]);
      mDemoRead += got;
    }
    // Measured before the caller gets the buffers, so these are levels of the input, and only of
    // frames actually read.
    for (size_t i = 0; i < got; ++i)
      for (int c = 0; c < Channels(); ++c) mLevels.Add(channels[c][i]);
    return true;
  }
  const LevelStats& Levels() const { return mLevels; }

 private:
  bool mFromFile = false;
  AudioReader mReader;
  AudioData mDemo;
  size_t mDemoRead = 0;
  LevelStats mLevels;
};

// Options, output paths, input and state file are checked before the plug-in module is loaded, so
// simple mistakes end the run early. After the render come the steps that need its result:
// committing the output, saving the state and capturing the editor.
int Run(int argc, char** argv) {
  RenderOptions opts;
  std::string error;
  if (!RenderOptions::Parse(argc, argv, MORVANE_RENDER_DEFAULT_PLUGIN, opts, error)) return Fail(error, 2);
  if (opts.help) {
    std::fputs(RenderOptions::Usage(), stdout);
    return 0;
  }
  // A FIFO whose reader has gone is a failed write, reported as such.
  std::signal(SIGPIPE, SIG_IGN);
  if (!OutputSafety::Check(opts, error)) return Fail(error, 2);

  InputAudio input;
  if (!input.Open(opts.input, error)) return Fail(error);
  std::vector<unsigned char> loadedState;
  if (!opts.loadState.empty() && !StateFile::Load(opts.loadState, loadedState, error)) return Fail(error);

  PluginModule module;
  if (!module.Open(opts.plugin, error)) return Fail(error);
  int status = 0;
  {
    // Lives in an inner scope so that it is destroyed before module.Close() below. On an early
    // return, reverse order of destruction likewise ends it before the module.
    PluginInstance plugin;
    if (!plugin.Create(*module.Factory(), error)) return Fail(error);
    // The loaded state goes in first; the settings resolved below reach the plug-in later, with
    // the first block, and so apply on top of it.
    if (!opts.loadState.empty() && !plugin.LoadState(loadedState))
      return Fail("the plug-in did not accept the state in " + opts.loadState);
    std::vector<Renderer::Change> changes;
    if (!ParameterSettings::Resolve(plugin, opts.sets, changes, error)) return Fail(error, 2);

    const int channels = input.Channels();
    const int sampleSize = opts.precision == 64 ? Steinberg::Vst::kSample64 : Steinberg::Vst::kSample32;
    if (!plugin.Start(channels, sampleSize, opts.blockSize, input.SampleRate(), error)) return Fail(error);

    // Opened before the render, so that an output that cannot be written
    // fails before any work is done.
    const bool rendering = !opts.output.empty();
    AudioWriter writer;
    if (rendering && !writer.Open(opts.output, channels, input.SampleRate(), opts.precision == 64, error))
      return Fail(error);

    // Without an output file nothing is rendered: the settings still reach
    // the plug-in, through a process call of no frames.
    const Renderer::Source source = [&](double* const* ch, size_t maxFrames, size_t& got, std::string& e) {
      // With got at 0 and true returned, the stream ends at once. The test of rendering
      // short-circuits, so without an output file the input is not read.
      got = 0;
      return !rendering || input.Read(ch, maxFrames, got, e);
    };
    const Renderer::Sink sink = [&](const double* const* ch, size_t frames, std::string& e) {
      return writer.Write(ch, frames, e);
    };
    // The bar needs a known total, as DrawProgress would show 100% from the start without one. It
    // also needs a terminal, since its carriage returns would clutter redirected output.
    const bool showProgress = rendering && !opts.quiet && isatty(STDOUT_FILENO) && input.Frames() > 0;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = Renderer::Stream(plugin, channels, source, sink, input.Frames(), opts.blockSize, opts.precision,
                                     changes, showProgress ? Renderer::Progress(&DrawProgress) : Renderer::Progress(),
                                     error);
    // Covers reading, processing and writing inside Stream, but not loading the plug-in or
    // committing the file.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Comes before the check of ok, so that a failed render stops the plug-in too.
    plugin.Stop();
    if (!ok) return Fail(error);
    // Reached only after a complete render; a failed one has already returned without committing.
    if (rendering && !writer.Commit(error)) return Fail(error);

    if (!opts.saveState.empty()) {
      std::vector<unsigned char> state;
      // Taken after Stream, which delivers the settings even when nothing is rendered, so the
      // state is read once they have gone in.
      if (!plugin.SaveState(state)) return Fail("the plug-in did not save its state");
      if (!StateFile::Save(opts.saveState, state, error)) return Fail(error);
    }
    // A failed capture only changes the exit status: the audio is already committed, and the
    // report below is still printed.
    if (!opts.editorPng.empty() &&
        CaptureEditorPng(plugin.Component(), plugin.Controller(), opts.editorPng.c_str()) != 0)
      status = 1;

    if (!opts.quiet && rendering) {
      const LevelStats& in = input.Levels();
      std::printf("input:  %s\n", in.Describe().c_str());
      std::printf("output: %s\n", writer.Written().Describe().c_str());
      const double audioSeconds = static_cast<double>(writer.Frames()) / input.SampleRate();
      // Guards the division. Ten seconds of audio rendered in half a second print as 20.0x.
      if (seconds > 0.0)
        std::printf("speed:  %.1fx real time (%.2f s of audio in %.2f s)\n", audioSeconds / seconds, audioSeconds,
                    seconds);
    }
  }
  module.Close();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Exceptions from the standard library, such as a failed allocation, end in a message and status
  // 1 instead of std::terminate.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    return Fail(std::string("unexpected failure: ") + e.what());
  }
}
