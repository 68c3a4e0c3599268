#pragma once
// The command line of morvane-render.

#include <string>
#include <utility>
#include <vector>

namespace morvane::host {

struct RenderOptions {
  std::string plugin;        // the .vst3 bundle
  std::string input;         // empty: the built-in demo
  std::string output;
  int blockSize = 512;       // frames per process call
  int precision = 32;        // 32 or 64
  std::vector<std::pair<std::string, std::string>> sets;  // name, value text
  std::string saveState;
  std::string loadState;
  std::string editorPng;
  bool force = false;        // replace existing files
  bool quiet = false;
  bool help = false;

  static const char* Usage();
  // False with a one-line reason in error for a bad command line.
  static bool Parse(int argc, const char* const* argv, const std::string& defaultPlugin, RenderOptions& out,
                    std::string& error);
};

}  // namespace morvane::host
