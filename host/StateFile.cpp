/*
 * Turns a plug-in state into the bytes of a state file and back. Save encodes the state and hands
 * the whole buffer to OutputFile; Load gathers the file in memory under a size cap and passes it
 * to Decode, which alone judges the content. Failures come back as false with a reason in error,
 * and Decode assigns state only after its last check has passed.
 */
#include "StateFile.h"

#include <cstring>
#include <fstream>

#include "OutputFile.h"

namespace morvane::host {

namespace {

// Shifting fixes the byte order whatever the machine's own: 12 goes out as 0C 00 00 00.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

uint32_t GetU32(const unsigned char* p) {
  // The casts come before the shifts because a byte of 0x80 or more, promoted to int, would run
  // into the sign bit when shifted by 24.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

std::vector<unsigned char> StateFile::Encode(const std::vector<unsigned char>& state) {
  std::vector<unsigned char> out(kMagic, kMagic + 4);
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(state.size()));
  out.insert(out.end(), state.begin(), state.end());
  return out;
}

bool StateFile::Decode(const std::vector<unsigned char>& file, const std::string& path,
                       std::vector<unsigned char>& state, std::string& error) {
  // The size test stands first, so memcmp and both GetU32 calls below stay inside the buffer.
  if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, 4) != 0) {
    error = path + " is not a morvane-render state file (it does not start with the \"MRVS\" header)";
    return false;
  }
  const uint32_t version = GetU32(file.data() + 4);
  if (version != kVersion) {
    error = "state file " + path + " has format version " + std::to_string(version) + "; this program reads version " +
            std::to_string(kVersion);
    return false;
  }
  const uint32_t length = GetU32(file.data() + 8);
  // Cannot wrap, as the size is at least 12 here. A 20-byte file must announce 8.
  if (file.size() - kHeaderSize != length) {
    error = "state file " + path + " is damaged: its header announces " + std::to_string(length) +
            " bytes of state, but " + std::to_string(file.size() - kHeaderSize) + " follow";
    return false;
  }
  state.assign(file.begin() + kHeaderSize, file.end());
  return true;
}

bool StateFile::Load(const std::string& path, std::vector<unsigned char>& state, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read state file " + path;
    return false;
  }
  std::vector<unsigned char> bytes;
  char buffer[4096];
  // The last, short read fails but still delivers bytes, which gcount catches: 5000 bytes arrive
  // as 4096, then 904.
  while (f.read(buffer, sizeof buffer) || f.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + f.gcount());
    if (bytes.size() > kMaxFileSize) {
      error = "state file " + path + " is too large";
      return false;
    }
  }
  // A read that failed (a folder, an I/O error) is not an empty state.
  if (f.bad()) {
    error = "cannot read state file " + path;
    return false;
  }
  return Decode(bytes, path, state, error);
}

bool StateFile::Save(const std::string& path, const std::vector<unsigned char>& state, std::string& error) {
  const std::vector<unsigned char> bytes = Encode(state);
  if (OutputFile::WriteAll(path, bytes.data(), bytes.size(), error)) return true;
  error = "cannot save the state: " + error;
  return false;
}

}  // namespace morvane::host
