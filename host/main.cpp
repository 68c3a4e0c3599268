// morvane-render: renders an audio file (or a built-in demo) through a VST3
// plug-in loaded from its bundle, as a DAW would.

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "DemoSignal.h"
#include "EditorCapture.h"
#include "LevelStats.h"
#include "PluginInstance.h"
#include "PluginModule.h"
#include "RenderOptions.h"
#include "Renderer.h"

#ifndef MORVANE_RENDER_DEFAULT_PLUGIN
#define MORVANE_RENDER_DEFAULT_PLUGIN ""
#endif

using namespace morvane::host;

namespace {

// Returns the exit code so that callers can report and leave in one statement; 2 is used for bad
// arguments and settings, 1 for other failures.
int Fail(const std::string& message, int code = 1) {
  std::fprintf(stderr, "morvane-render: %s\n", message.c_str());
  return code;
}

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read state file " + path;
    return false;
  }
  // 1 << 20 is 1048576 bytes. The size is tested before each push_back, so a file of exactly that
  // length is accepted and one more byte is refused.
  constexpr size_t kMaxStateFile = 1 << 20;
  bytes.clear();
  char c;
  // get is unformatted, so whitespace and zero bytes are kept as data.
  while (f.get(c)) {
    if (bytes.size() >= kMaxStateFile) {
      error = "state file " + path + " is too large";
      return false;
    }
    bytes.push_back(static_cast<unsigned char>(c));
  }
  // A read that failed (a folder, an I/O error) is not an empty state.
  if (f.bad()) {
    error = "cannot read state file " + path;
    return false;
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  // A failed open skips the write and reaches the same error test below.
  if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    error = "cannot write state file " + path;
    return false;
  }
  return true;
}

// NAME=VALUE pairs to normalized changes: NAME is a parameter title (first
// match, case-insensitive) or a numeric id; VALUE a plain value or a display
// string as the plug-in shows it.
bool ResolveSets(PluginInstance& plugin, const RenderOptions& opts, std::vector<Renderer::Change>& out,
                 std::string& error) {
  for (const auto& [name, text] : opts.sets) {
    Steinberg::Vst::ParamID id = 0;
    // Titles are tried first; the name is read as an id only when no title matches.
    if (!plugin.FindParameter(name, id)) {
      char* end = nullptr;
      const unsigned long n = std::strtoul(name.c_str(), &end, 10);
      bool known = false;
      // The whole name must be consumed, so "12x" is refused although strtoul reads 12. An empty
      // name also leaves *end at zero, hence the separate test.
      if (!name.empty() && *end == 0)
        for (const ParameterDescription& p : plugin.Parameters())
          if (p.id == n) known = true;
      if (!known) {
        error = "unknown parameter '" + name + "'";
        return false;
      }
      id = static_cast<Steinberg::Vst::ParamID>(n);
    }
    double normalized = 0.0;
    // A non-finite result is refused even when the conversion reports success, so NaN cannot enter
    // the changes.
    if (!plugin.ValueFromText(id, text, normalized) || !std::isfinite(normalized)) {
      error = "bad value '" + text + "' for parameter '" + name + "'";
      return false;
    }
    out.push_back({id, normalized});
  }
  return true;
}

// Formats a level to one decimal, for example -6.02 as "-6.0".
std::string Db(double v) {
  if (std::isinf(v)) return "-inf";
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// Redrawn only when the percentage changes.
void DrawProgress(size_t done, size_t total) {
  // Kept between calls; -1 matches no real percentage, so 0% is drawn too.
  static int lastPercent = -1;
  const int width = 40;
  // A total of zero counts as complete, which avoids dividing by zero.
  const double f = total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
  const int percent = static_cast<int>(f * 100.0);
  if (percent == lastPercent) return;
  lastPercent = percent;
  // Both casts truncate: 1 of 3 frames gives 33% and 13 of the 40 cells.
  const int filled = static_cast<int>(f * width);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(width - filled), '-');
  // The carriage return makes each bar overwrite the previous one; the newline follows only at the
  // end.
  std::printf("\r[%s] %3d%%", bar.c_str(), percent);
  if (done >= total) std::printf("\n");
  std::fflush(stdout);
}

// The input and state files are read before the plug-in is loaded, so an unreadable file ends the
// run early. The later steps depend on each other: create, load state, resolve settings, start,
// render, stop, then write the results.
int Run(int argc, char** argv) {
  RenderOptions opts;
  std::string error;
  if (!RenderOptions::Parse(argc, argv, MORVANE_RENDER_DEFAULT_PLUGIN, opts, error)) return Fail(error, 2);
  if (opts.help) {
    std::fputs(RenderOptions::Usage(), stdout);
    return 0;
  }

  AudioData input;
  if (!opts.input.empty()) {
    if (!AudioFile::Read(opts.input, input, error)) return Fail(error);
  } else {
    input = DemoSignal::Generate();
  }
  std::vector<unsigned char> loadedState;
  if (!opts.loadState.empty() && !ReadFileBytes(opts.loadState, loadedState, error)) return Fail(error);

  PluginModule module;
  if (!module.Open(opts.plugin, error)) return Fail(error);
  int status = 0;
  {
    // This scope ends before module.Close(), so the instance is destroyed while the module is
    // still open. An early return keeps that order, because locals are destroyed in reverse.
    PluginInstance plugin;
    if (!plugin.Create(*module.Factory(), error)) return Fail(error);
    // The state goes in before the settings, which reach the plug-in later through Render.
    if (!opts.loadState.empty() && !plugin.LoadState(loadedState))
      return Fail("the plug-in did not accept the state in " + opts.loadState);
    std::vector<Renderer::Change> changes;
    if (!ResolveSets(plugin, opts, changes, error)) return Fail(error, 2);

    const int channels = static_cast<int>(input.channels.size());
    const int sampleSize = opts.precision == 64 ? Steinberg::Vst::kSample64 : Steinberg::Vst::kSample32;
    if (!plugin.Start(channels, sampleSize, opts.blockSize, input.sampleRate, error)) return Fail(error);

    // Without an output file nothing is rendered: the settings still reach
    // the plug-in, through a process call of no frames.
    AudioData silence = input;
    // Clearing the samples but not the channel list keeps the channel count and sample rate with
    // zero frames.
    for (auto& ch : silence.channels) ch.clear();
    const AudioData& source = opts.output.empty() ? silence : input;
    const bool showProgress = !opts.quiet && isatty(STDOUT_FILENO) && source.Frames() > 0;
    AudioData output;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = Renderer::Render(plugin, source, output, opts.blockSize, opts.precision, changes,
                                     showProgress ? Renderer::Progress(&DrawProgress) : Renderer::Progress(), error);
    // Measured before Stop and the file writing, so the speed covers Render alone.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Runs before ok is tested, so a failed render also stops the plug-in.
    plugin.Stop();
    if (!ok) return Fail(error);

    if (!opts.output.empty() && !AudioFile::Write(opts.output, output, opts.precision == 64, error))
      return Fail(error);
    if (!opts.saveState.empty()) {
      std::vector<unsigned char> state;
      if (!plugin.SaveState(state)) return Fail("the plug-in did not save its state");
      if (!WriteFileBytes(opts.saveState, state, error)) return Fail(error);
    }
    // A failed capture only sets the exit status, so the level report is still printed.
    if (!opts.editorPng.empty() && CaptureEditorPng(plugin.Component(), plugin.Controller(), opts.editorPng.c_str()) != 0)
      status = 1;

    if (!opts.quiet && !opts.output.empty()) {
      const LevelStats in = LevelStats::Of(input);
      const LevelStats out = LevelStats::Of(output);
      // Speed is audio time over render time: 96000 frames at 48000 Hz are 2 s, and rendering them
      // in 0.5 s prints 4.0x.
      const double audioSeconds = static_cast<double>(input.Frames()) / input.sampleRate;
      std::printf("input:  peak %s dBFS, RMS %s dBFS\n", Db(in.peakDb).c_str(), Db(in.rmsDb).c_str());
      std::printf("output: peak %s dBFS, RMS %s dBFS\n", Db(out.peakDb).c_str(), Db(out.rmsDb).c_str());
      if (seconds > 0.0)
        std::printf("speed:  %.1fx real time (%.2f s of audio in %.2f s)\n", audioSeconds / seconds, audioSeconds,
                    seconds);
    }
  }
  module.Close();
  return status;
}

}  // namespace

// Exceptions derived from std::exception become a message and exit code 1.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    return Fail(std::string("unexpected failure: ") + e.what());
  }
}
