#pragma once
// Reads the export and import tables of a 64-bit Windows module from its file,
// without loading it. Every offset in the file is checked against its size, so
// a damaged file gives an error, never a read outside the data.

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::wintest {

class PeFile final
{
public:
  // False with a one-line reason in error when the file cannot be read or is
  // not a well-formed PE32+ image.
  [[nodiscard]] bool Load(const std::string& path, std::string& error);

  // Names in the export directory, in the order of its name table.
  const std::vector<std::string>& ExportNames() const { return mExports; }
  // Names of the DLLs in the import directory, in table order.
  const std::vector<std::string>& ImportedDlls() const { return mImports; }

private:
  // File offset of a relative virtual address, or -1 when no section holds it.
  int64_t OffsetOf(uint32_t rva) const;
  bool ReadString(uint32_t rva, std::string& out) const;
  template <typename T> bool Read(int64_t offset, T& out) const;

  struct Section
  {
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t rawOffset;
    uint32_t rawSize;
  };
  std::vector<uint8_t> mData;
  std::vector<Section> mSections;
  std::vector<std::string> mExports;
  std::vector<std::string> mImports;
};

} // namespace morvane::wintest
