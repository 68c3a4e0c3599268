/*
 * Checks the output paths of a run against the input, each other and the files already there, and
 * stops at the first conflict. Files that exist are compared by what the file system says they
 * are, missing ones by resolved folder and name. For each output the clashes come before the force
 * option, which therefore waives only the replacement of an existing file.
 */
#include "OutputSafety.h"

#include <sys/stat.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace morvane::host {

namespace {

// The absolute folder and name of a path whose file does not exist yet.
std::string Spelled(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char* real = realpath(folder.c_str(), nullptr);
  // Paths in a folder that cannot be resolved match only when spelled alike.
  if (!real) return path;
  std::string out = std::string(real) + "/" + name;
  std::free(real);
  return out;
}

bool IsExistingRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool OutputSafety::SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  const bool ha = stat(a.c_str(), &sa) == 0;
  const bool hb = stat(b.c_str(), &sb) == 0;
  // Device and inode together identify a file, so hard links and symbolic links to it match as
  // well.
  if (ha && hb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (ha || hb) return false;
  return Spelled(a) == Spelled(b);
}

bool OutputSafety::Check(const RenderOptions& o, std::string& error) {
  const std::vector<std::pair<const char*, std::string>> outputs = {
      {"the output", o.output}, {"the state file", o.saveState}, {"the editor picture", o.editorPng}};
  for (size_t i = 0; i < outputs.size(); ++i) {
    const auto& [what, path] = outputs[i];
    if (path.empty()) continue;
    if (!o.input.empty() && SameFile(path, o.input)) {
      error = std::string("refusing to write ") + what + " " + path + " over the input " + o.input +
              " (it is the same file)";
      return false;
    }
    // Starting at i + 1 compares each pair of outputs once.
    for (size_t j = i + 1; j < outputs.size(); ++j)
      if (!outputs[j].second.empty() && SameFile(path, outputs[j].second)) {
        error = std::string(what) + " and " + outputs[j].first + " are the same file, " + path;
        return false;
      }
    // Devices and FIFOs such as /dev/null pass without force, since nothing stored is replaced.
    if (o.force || !IsExistingRegularFile(path)) continue;
    if (i == 0 && o.input.empty()) {
      error = path + " exists and would be replaced by the built-in demo; to render it, name an output too (" +
              "morvane-render " + path + " OUTPUT); to write the demo over it, add --force";
      return false;
    }
    error = std::string(what) + " " + path + " exists; add --force to replace it";
    return false;
  }
  return true;
}

}  // namespace morvane::host
