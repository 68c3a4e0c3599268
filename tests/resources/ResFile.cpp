/*
 * Parses a compiled Windows resource file into a list of entries that can be searched by type and
 * name. The constructor loads the whole file and walks it entry by entry, using ReadId for the two
 * variable-length header fields. A malformed entry sets mError and ends the walk, but entries
 * collected before it remain.
 */
#include "ResFile.h"

#include <fstream>
#include <iterator>

namespace morvane::test {

// Little-endian. Out of bounds gives 0, which looks like a stored 0, so the parser checks its
// limits before calling.
std::uint16_t ReadU16(const std::vector<unsigned char>& b, std::size_t at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t ReadU32(const std::vector<unsigned char>& b, std::size_t at) {
  if (at + 4 > b.size()) return 0;
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

namespace {

// A type or name field: 0xFFFF then an ordinal, or a zero-terminated UTF-16
// string. Advances `at`; returns false when the field runs past `end`.
bool ReadId(const std::vector<unsigned char>& b, std::size_t& at, std::size_t end,
            bool& isOrdinal, std::uint16_t& ordinal, std::string& text) {
  if (at + 2 > end) return false;
  if (ReadU16(b, at) == 0xFFFF) {
    if (at + 4 > end) return false;
    isOrdinal = true;
    ordinal = ReadU16(b, at + 2);
    at += 4;
    return true;
  }
  isOrdinal = false;
  for (;;) {
    if (at + 2 > end) return false;
    // Text is appended, so the caller passes an empty string. Units of 0x80 and above become '?',
    // and `at` ends up past the terminator.
    const std::uint16_t ch = ReadU16(b, at);
    at += 2;
    if (ch == 0) return true;
    text.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
  }
}

} // namespace

ResFile::ResFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    mError = "cannot open " + path;
    return;
  }
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  std::size_t at = 0;
  while (at + 8 <= b.size()) {
    const std::size_t start = at;
    const std::uint32_t dataSize = ReadU32(b, at);
    const std::uint32_t headerSize = ReadU32(b, at + 4);
    const std::size_t headerEnd = start + headerSize;
    // 32 is the smallest header: 8 bytes of sizes, two 4-byte ordinals and 16 fixed bytes.
    // headerEnd is checked before the subtraction, which would otherwise wrap around.
    if (headerSize < 32 || headerEnd > b.size() || dataSize > b.size() - headerEnd) {
      mError = "malformed resource header at offset " + std::to_string(start);
      return;
    }
    Entry e;
    std::size_t p = start + 8;
    if (!ReadId(b, p, headerEnd, e.typeIsOrdinal, e.typeOrdinal, e.type) ||
        !ReadId(b, p, headerEnd, e.nameIsOrdinal, e.nameOrdinal, e.name)) {
      mError = "malformed type or name at offset " + std::to_string(start);
      return;
    }
    // The fixed fields start on a 4-byte boundary after the names: 30 becomes 32.
    p = (p + 3) & ~static_cast<std::size_t>(3);
    // DataVersion (4), MemoryFlags (2), LanguageId (2), Version (4), Characteristics (4).
    if (p + 16 > headerEnd) {
      mError = "short resource header at offset " + std::to_string(start);
      return;
    }
    // Skips DataVersion and MemoryFlags, 4 + 2 bytes.
    e.language = ReadU16(b, p + 6);
    e.data.assign(b.begin() + static_cast<std::ptrdiff_t>(headerEnd),
                  b.begin() + static_cast<std::ptrdiff_t>(headerEnd + dataSize));
    // The file opens with an empty marker entry (type and name ordinal 0).
    const bool marker = dataSize == 0 && e.typeIsOrdinal && e.typeOrdinal == 0;
    if (!marker) mEntries.push_back(std::move(e));
    // Entries are padded to 4 bytes, so data ending at 69 puts the next header at 72. Missing
    // padding after the last entry just ends the loop.
    at = (headerEnd + dataSize + 3) & ~static_cast<std::size_t>(3);
  }
}

// Matches string identifiers exactly, never ordinals, and returns the first hit or null. The
// pointer refers into mEntries, so it must not outlive this object.
const ResFile::Entry* ResFile::Find(const std::string& type, const std::string& name) const {
  for (const Entry& e : mEntries) {
    if (!e.typeIsOrdinal && !e.nameIsOrdinal && e.type == type && e.name == name) return &e;
  }
  return nullptr;
}

} // namespace morvane::test
