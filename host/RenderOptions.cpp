/*
 * Reads the argument list in one pass, then checks the result as a whole. In the loop an option
 * stores its value or fails at once with a reason, while other words are collected as file names.
 * Their number decides afterwards which is input and which is output, so options and file names
 * can be mixed freely. Settings for parameters are only split into name and text here, not matched
 * to a plug-in.
 */
#include "RenderOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "AudioFile.h"

namespace morvane::host {

namespace {
// The whole text must be a number in range: "512" passes, "512x" and "" do not. out is written
// only on success, and lo and hi must fit an int because of the cast.
bool ParseInt(const char* text, long lo, long hi, int& out) {
  if (!text || !*text) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise make a good number fail.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != 0 || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

// The limits and defaults in this text repeat those in Parse and in the fields of RenderOptions,
// so they have to be changed together.
const char* RenderOptions::Usage() {
  return "usage: morvane-render [options] [INPUT] OUTPUT\n"
         "Renders INPUT (WAV, FLAC or AIFF; mono or stereo) through the VST3 plug-in into\n"
         "OUTPUT (.wav, .flac, .aif, .aiff). Without INPUT a built-in 8 s demo is rendered.\n"
         "  --plugin PATH.vst3    the bundle to load (default: the one built with this program)\n"
         "  --block N             frames per process call, 1..65536 (default 512)\n"
         "  --precision 32|64     sample size of processing (default 32)\n"
         "  --set NAME=VALUE      parameter by title or id: a number within its range, or for\n"
         "                        a stepped parameter one of its texts or the number it starts\n"
         "                        with (e.g. --set Threshold=-20 --set Ratio=4:1 --set Attack=10);\n"
         "                        repeatable\n"
         "  --load-state FILE     restore a state saved by --save-state before rendering\n"
         "  --save-state FILE     save the plug-in's state after rendering\n"
         "  --editor-png FILE     save a picture of the editor (needs an X display)\n"
         "  --force               replace files that exist already\n"
         "  --quiet               no progress bar or summary\n"
         "  --help                this text\n"
         "Files are replaced only by a complete write; an existing file needs --force.\n";
}

bool RenderOptions::Parse(int argc, const char* const* argv, const std::string& defaultPlugin, RenderOptions& out,
                          std::string& error) {
  // Starts from the defaults, so a reused object keeps nothing from an earlier call. After a
  // failure it holds what was read up to that point.
  out = RenderOptions();
  out.plugin = defaultPlugin;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i] ? argv[i] : "";
    // Moves i on, so the loop does not see the value as an argument of its own. The next word is
    // taken whatever it looks like: "--block --quiet" fails as a bad block size.
    auto value = [&](const char*& v) -> bool {
      if (i + 1 >= argc || !argv[i + 1]) {
        error = "option " + arg + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--quiet") {
      out.quiet = true;
    } else if (arg == "--force") {
      out.force = true;
    } else if (arg == "--plugin") {
      if (!value(v)) return false;
      out.plugin = v;
    } else if (arg == "--block") {
      if (!value(v)) return false;
      if (!ParseInt(v, 1, 65536, out.blockSize)) {
        error = std::string("bad --block value '") + v + "' (expected 1..65536)";
        return false;
      }
    } else if (arg == "--precision") {
      if (!value(v)) return false;
      // ParseInt alone would let 48 through, so the two permitted sizes are tested as well.
      if (!ParseInt(v, 32, 64, out.precision) || (out.precision != 32 && out.precision != 64)) {
        error = std::string("bad --precision value '") + v + "' (expected 32 or 64)";
        return false;
      }
    } else if (arg == "--set") {
      if (!value(v)) return false;
      const char* eq = std::strchr(v, '=');
      // Splits at the first equals sign, so "A=b=c" gives "A" and "b=c". Both sides must have
      // text: "=5" and "A=" are refused.
      if (!eq || eq == v || !eq[1]) {
        error = std::string("bad --set value '") + v + "' (expected NAME=VALUE)";
        return false;
      }
      out.sets.emplace_back(std::string(v, eq), std::string(eq + 1));
    } else if (arg == "--save-state") {
      if (!value(v)) return false;
      out.saveState = v;
    } else if (arg == "--load-state") {
      if (!value(v)) return false;
      out.loadState = v;
    } else if (arg == "--editor-png") {
      if (!value(v)) return false;
      out.editorPng = v;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    } else {
      // A lone "-" also lands here, since an option needs at least two characters.
      positional.push_back(arg);
    }
  }
  // Help needs no file names or plug-in, so the checks below are skipped. The loop still ran to
  // its end, so an unknown option beside --help has already failed.
  if (out.help) return true;
  if (positional.size() == 1) {
    // A single name is the output, not the input; input stays empty, which selects the demo.
    out.output = positional[0];
  } else if (positional.size() == 2) {
    out.input = positional[0];
    out.output = positional[1];
  } else if (positional.empty()) {
    // Only an editor picture or a state file may be asked for without audio output.
    if (out.editorPng.empty() && out.saveState.empty()) {
      error = "no output file given (try --help)";
      return false;
    }
  } else {
    error = "too many file names (try --help)";
    return false;
  }
  // An empty output is let through for runs that only save a state or an editor picture.
  if (!out.output.empty() && !AudioFile::IsWritableName(out.output)) {
    error = "unknown output format for " + out.output + " (use .wav, .flac, .aif or .aiff)";
    return false;
  }
  if (out.plugin.empty()) {
    error = "no plug-in given (use --plugin PATH.vst3)";
    return false;
  }
  return true;
}

}  // namespace morvane::host
