/*
 * Parses a PE32+ image held whole in memory. Load reads the file once, walks the headers in file
 * order and fills the section list before it touches the export and import tables, because their
 * addresses are turned into file offsets through that list. Numeric fields pass through one
 * bounds-checked read, so a failed read becomes an error message there. The section and
 * certificate accessors work later on the same bytes and give empty results for ranges that do not
 * fit.
 */
#include "PeFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace morvane::wintest {

namespace {

constexpr uint16_t kDosMagic = 0x5A4D;      // "MZ"
constexpr uint32_t kPeSignature = 0x4550;   // "PE\0\0"
constexpr uint16_t kPe32PlusMagic = 0x20B;  // optional header of a 64-bit image
constexpr uint32_t kExportDirectory = 0;
constexpr uint32_t kImportDirectory = 1;
constexpr uint32_t kSecurityDirectory = 4;
constexpr size_t kMaxNames = 65536;          // far above any real table

} // namespace

template <typename T> bool PeFile::Read(int64_t offset, T& out) const
{
  // The first two tests must come before the subtraction, which would otherwise wrap. With 100
  // bytes of data, a 4-byte read at 98 finds 2 left and fails.
  if (offset < 0 || static_cast<uint64_t>(offset) > mData.size() ||
      mData.size() - static_cast<size_t>(offset) < sizeof(T))
    return false;
  std::memcpy(&out, mData.data() + offset, sizeof(T));
  return true;
}

int64_t PeFile::OffsetOf(uint32_t rva) const
{
  for (const Section& s : mSections)
  {
    // Only the smaller size is both mapped and stored: memory beyond rawSize is zero-filled and
    // has no file bytes. With virtualAddress 0x1000, virtualSize 0x300, rawSize 0x200 and
    // rawOffset 0x400, RVA 0x1100 gives 0x500, but 0x1250 gives -1.
    const uint32_t extent = s.virtualSize > s.rawSize ? s.rawSize : s.virtualSize;
    if (rva >= s.virtualAddress && rva - s.virtualAddress < extent)
      return static_cast<int64_t>(s.rawOffset) + (rva - s.virtualAddress);
  }
  return -1;
}

bool PeFile::ReadString(uint32_t rva, std::string& out) const
{
  int64_t at = OffsetOf(rva);
  if (at < 0)
    return false;
  out.clear();
  while (static_cast<uint64_t>(at) < mData.size())
  {
    const char c = static_cast<char>(mData[static_cast<size_t>(at++)]);
    if (c == '\0')
      return true;
    out.push_back(c);
  }
  return false; // no terminator before the end of the file
}

bool PeFile::Load(const std::string& path, std::string& error)
{
  // Reset first, so that an object used again does not mix in results of the previous file.
  mData.clear();
  mSections.clear();
  mExports.clear();
  mImports.clear();
  mCertOffset = mCertSize = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in)
  {
    error = "cannot open " + path;
    return false;
  }
  mData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

  uint16_t dosMagic = 0;
  uint32_t peOffset = 0, signature = 0;
  if (!Read(0, dosMagic) || dosMagic != kDosMagic || !Read(0x3C, peOffset) || !Read(peOffset, signature) ||
      signature != kPeSignature)
  {
    error = path + " is not a PE file";
    return false;
  }
  // COFF header: machine (2), section count (2), time (4), symbols (8),
  // optional header size (2), characteristics (2).
  const int64_t coff = static_cast<int64_t>(peOffset) + 4;
  uint16_t sectionCount = 0, optionalSize = 0, optionalMagic = 0;
  // The magic is the optional header's first field. PE32 images are refused because their data
  // directories start at a different offset.
  if (!Read(coff + 2, sectionCount) || !Read(coff + 16, optionalSize) || !Read(coff + 20, optionalMagic) ||
      optionalMagic != kPe32PlusMagic)
  {
    error = path + " is not a 64-bit PE image";
    return false;
  }
  const int64_t optional = coff + 20;
  // PE32+: the data directories start at offset 112 of the optional header,
  // after their count at 108; each is an RVA and a size.
  uint32_t directoryCount = 0;
  if (!Read(optional + 108, directoryCount))
  {
    error = path + ": truncated optional header";
    return false;
  }
  auto directory = [&](uint32_t index, uint32_t& rva, uint32_t& size) {
    rva = size = 0;
    // An absent directory is no error: it yields zeros and true. Index 4 needs 112 + 40 = 152
    // bytes of optional header.
    if (index >= directoryCount || 112u + 8u * (index + 1) > optionalSize)
      return true;
    return Read(optional + 112 + 8 * index, rva) && Read(optional + 116 + 8 * index, size);
  };
  // The section table follows the optional header's declared size, which varies with the number of
  // directories.
  const int64_t sections = optional + optionalSize;
  for (uint16_t i = 0; i < sectionCount; ++i)
  {
    const int64_t at = sections + 40 * static_cast<int64_t>(i);
    Section s{};
    std::array<char, 8> name{}; // NUL-padded, not terminated when 8 long
    if (!Read(at, name) || !Read(at + 8, s.virtualSize) || !Read(at + 12, s.virtualAddress) || !Read(at + 16, s.rawSize) ||
        !Read(at + 20, s.rawOffset))
    {
      error = path + ": truncated section table";
      return false;
    }
    s.name.assign(name.data(), strnlen(name.data(), name.size()));
    mSections.push_back(s);
  }

  uint32_t exportRva = 0, exportSize = 0, importRva = 0, importSize = 0;
  // The security entry goes straight into the members, since its first value is already a file
  // offset and needs no section lookup.
  if (!directory(kExportDirectory, exportRva, exportSize) || !directory(kImportDirectory, importRva, importSize) ||
      !directory(kSecurityDirectory, mCertOffset, mCertSize))
  {
    error = path + ": truncated data directories";
    return false;
  }
  if (exportRva != 0)
  {
    // Export directory: name count at 24, name pointer table RVA at 32.
    const int64_t dir = OffsetOf(exportRva);
    uint32_t nameCount = 0, namesRva = 0;
    // dir is tested first because -1 + 24 would be the valid-looking offset 23. The cap bounds the
    // loop below.
    if (dir < 0 || !Read(dir + 24, nameCount) || !Read(dir + 32, namesRva) || nameCount > kMaxNames)
    {
      error = path + ": damaged export directory";
      return false;
    }
    for (uint32_t i = 0; i < nameCount; ++i)
    {
      uint32_t nameRva = 0;
      std::string name;
      // An unmapped address arrives as -1, which Read rejects.
      if (!Read(OffsetOf(namesRva + 4 * i), nameRva) || !ReadString(nameRva, name))
      {
        error = path + ": damaged export name table";
        return false;
      }
      mExports.push_back(name);
    }
  }
  if (importRva != 0)
  {
    // Import descriptors of 20 bytes, the DLL name's RVA at 12; a zeroed
    // descriptor ends the table.
    for (size_t i = 0; i < kMaxNames; ++i)
    {
      const int64_t at = OffsetOf(importRva + static_cast<uint32_t>(20 * i));
      uint32_t lookup = 0, nameRva = 0;
      if (at < 0 || !Read(at, lookup) || !Read(at + 12, nameRva))
      {
        error = path + ": damaged import directory";
        return false;
      }
      // Both fields must be zero, so a named descriptor without a lookup table is still listed.
      if (lookup == 0 && nameRva == 0)
        break;
      std::string name;
      if (!ReadString(nameRva, name))
      {
        error = path + ": damaged import name";
        return false;
      }
      mImports.push_back(name);
    }
  }
  return true;
}

std::vector<uint8_t> PeFile::RawBytes(const Section& s) const
{
  if (s.rawOffset > mData.size() || mData.size() - s.rawOffset < s.rawSize)
    return {};
  return std::vector<uint8_t>(mData.begin() + s.rawOffset, mData.begin() + s.rawOffset + s.rawSize);
}

uint64_t PeFile::SectionsEnd() const
{
  uint64_t end = 0;
  // Takes the maximum because table order need not match file order; the sum is 64-bit so it
  // cannot wrap. No sections gives 0.
  for (const Section& s : mSections)
    end = std::max<uint64_t>(end, uint64_t{s.rawOffset} + s.rawSize);
  return end;
}

std::vector<PeFile::Certificate> PeFile::Certificates() const
{
  // WIN_CERTIFICATE: length (4, header included), revision (2), type (2),
  // content; each entry starts on an 8-byte boundary.
  std::vector<Certificate> out;
  const uint64_t end = uint64_t{mCertOffset} + mCertSize;
  if (mCertSize == 0 || end > mData.size())
    return out;
  uint64_t at = mCertOffset;
  while (at + 8 <= end)
  {
    uint32_t length = 0;
    Certificate c{};
    // A length under 8 could not cover its own header, and 0 would keep the loop in place. One bad
    // entry discards those already collected.
    if (!Read(static_cast<int64_t>(at), length) || !Read(static_cast<int64_t>(at) + 4, c.revision) ||
        !Read(static_cast<int64_t>(at) + 6, c.type) || length < 8 || at + length > end)
      return {};
    c.content.assign(mData.begin() + static_cast<std::ptrdiff_t>(at + 8),
                     mData.begin() + static_cast<std::ptrdiff_t>(at + length));
    out.push_back(std::move(c));
    // Rounds up to the next multiple of 8: a length of 13 advances by 16.
    at += (uint64_t{length} + 7) & ~uint64_t{7};
  }
  return out;
}

} // namespace morvane::wintest
