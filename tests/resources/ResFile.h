#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::test {

// A compiled Windows resource file (.res, as windres -O res writes it), read
// into its entries. Names and types are either strings (UTF-16 in the file,
// kept here as ASCII) or ordinals.
class ResFile final {
public:
  struct Entry {
    bool typeIsOrdinal = false;
    std::uint16_t typeOrdinal = 0;
    std::string type;
    bool nameIsOrdinal = false;
    std::uint16_t nameOrdinal = 0;
    std::string name;
    std::uint16_t language = 0;
    std::vector<unsigned char> data;
  };

  // Reads and parses the file; Ok() is false (with Error() saying why) when
  // it is missing or malformed.
  explicit ResFile(const std::string& path);

  bool Ok() const { return mError.empty(); }
  const std::string& Error() const { return mError; }
  const std::vector<Entry>& Entries() const { return mEntries; }

  // The entry with a string type and name, or null.
  const Entry* Find(const std::string& type, const std::string& name) const;

private:
  std::vector<Entry> mEntries;
  std::string mError;
};

// Reads a little-endian value from bytes, 0 when it would run past the end.
std::uint16_t ReadU16(const std::vector<unsigned char>& b, std::size_t at);
std::uint32_t ReadU32(const std::vector<unsigned char>& b, std::size_t at);

} // namespace morvane::test
