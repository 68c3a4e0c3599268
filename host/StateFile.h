#pragma once
// The files that --save-state writes and --load-state reads: a 12-byte
// header, then the plug-in's state exactly as its component saved it.
//
//   offset  size  content
//   0       4     magic word "MRVS"
//   4       4     format version, unsigned 32-bit little-endian: 1
//   8       4     length n of the state that follows, unsigned 32-bit little-endian
//   12      n     the state bytes
//
// A file is accepted only when the magic word and version match and its
// length is exactly 12 + n, so that neither a stray file nor a cut one
// reaches the plug-in.

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::host {

class StateFile final {
 public:
  static constexpr char kMagic[4] = {'M', 'R', 'V', 'S'};
  static constexpr uint32_t kVersion = 1;
  static constexpr size_t kHeaderSize = 12;
  // Larger files are refused before they are read in full.
  static constexpr size_t kMaxFileSize = 1 << 20;

  StateFile() = delete;
  static std::vector<unsigned char> Encode(const std::vector<unsigned char>& state);
  // False with a one-line reason naming the file (path is only for it).
  static bool Decode(const std::vector<unsigned char>& file, const std::string& path,
                     std::vector<unsigned char>& state, std::string& error);

  // Reads and decodes; writes through OutputFile (replaced only when complete).
  static bool Load(const std::string& path, std::vector<unsigned char>& state, std::string& error);
  static bool Save(const std::string& path, const std::vector<unsigned char>& state, std::string& error);
};

}  // namespace morvane::host
