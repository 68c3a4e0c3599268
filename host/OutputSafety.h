#pragma once
// Checks made on the command line's files before anything is read or
// rendered: no file that the render writes is its input or another of its
// outputs (whatever path or hard link names it), and an existing regular
// file is replaced only with --force. Devices and FIFOs are written in place
// (OutputFile), so they need no --force.

#include <string>

#include "RenderOptions.h"

namespace morvane::host {

class OutputSafety final {
 public:
  OutputSafety() = delete;
  // False with a one-line reason.
  static bool Check(const RenderOptions& options, std::string& error);
  // Whether two paths name the same file: the same device and inode for
  // files that exist, the same folder and name for files that do not yet.
  static bool SameFile(const std::string& a, const std::string& b);
};

}  // namespace morvane::host
