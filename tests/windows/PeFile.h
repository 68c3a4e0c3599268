#pragma once
// Reads the export and import tables, the sections and the certificate table
// (security directory) of a 64-bit Windows module from its file, without
// loading it. Every offset in the file is checked against its size, so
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

  struct Section
  {
    std::string name;
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t rawOffset;
    uint32_t rawSize;
  };
  const std::vector<Section>& Sections() const { return mSections; }
  // The section's bytes as stored in the file.
  std::vector<uint8_t> RawBytes(const Section& s) const;
  // File offset just past the last section's stored bytes.
  uint64_t SectionsEnd() const;

  // The security directory: a file offset (not an address) and a size, both
  // 0 when the file carries no signature.
  uint32_t CertificateTableOffset() const { return mCertOffset; }
  uint32_t CertificateTableSize() const { return mCertSize; }
  uint64_t FileSize() const { return mData.size(); }
  // The WIN_CERTIFICATE entries of the certificate table: each one's
  // revision, type and content (bCertificate). Empty when the table is damaged.
  struct Certificate
  {
    uint16_t revision;
    uint16_t type;
    std::vector<uint8_t> content;
  };
  std::vector<Certificate> Certificates() const;

private:
  // File offset of a relative virtual address, or -1 when no section holds it.
  int64_t OffsetOf(uint32_t rva) const;
  bool ReadString(uint32_t rva, std::string& out) const;
  template <typename T> bool Read(int64_t offset, T& out) const;

  std::vector<uint8_t> mData;
  std::vector<Section> mSections;
  std::vector<std::string> mExports;
  std::vector<std::string> mImports;
  uint32_t mCertOffset = 0;
  uint32_t mCertSize = 0;
};

} // namespace morvane::wintest
