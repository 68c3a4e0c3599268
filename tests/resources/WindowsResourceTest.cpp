// Windows build only: the program carries the resource script, and the
// Windows loader finds every bitmap and the font under its quoted name, type
// and UK-English language with the same bytes as the embedded table, and
// reads the version resource.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "MorvaneResources.h"

namespace {

// Reads the test program's own resources back through the Windows API. The first test uses the
// embedded table as the list of what to look for and compares the loader's bytes with it. The
// second loads the version block of the executable into a buffer and queries it by path, directly
// or through VersionString. Pointers from the loader lead into the loaded module and those from
// the version API into the buffer, so none of them is freed here.
constexpr WORD kUkEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK); // 0x0809

TEST(WindowsResources, LoaderFindsEveryEntryUnderItsQuotedNameAndLanguage) {
  static_assert(kUkEnglish == 0x0809, "UK English language identifier");
  for (int i = 0; i < MorvaneResourceCount(); ++i) {
    const char* name = nullptr;
    const char* type = nullptr;
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(MorvaneResourceAt(i, &name, &type, nullptr, &data, &size), 1);
    // A null module means the executable of this process. The name is passed with its quotes, as
    // they are part of the resource name.
    HRSRC found = FindResourceExA(nullptr, type, name, kUkEnglish);
    ASSERT_NE(found, nullptr) << "loader does not find " << type << " " << name;
    // Has to hold before std::equal below, which reads size bytes from the loaded resource.
    ASSERT_EQ(SizeofResource(nullptr, found), size) << "size of " << name;
    // LoadResource gives only a handle, and LockResource turns it into the address of the bytes.
    // Neither needs a matching release for a module's resources.
    HGLOBAL loaded = LoadResource(nullptr, found);
    ASSERT_NE(loaded, nullptr) << name;
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    ASSERT_NE(bytes, nullptr) << name;
    EXPECT_TRUE(std::equal(data, data + size, bytes)) << "bytes of " << name;
  }
}

// Returns a copy of the string, or the text <missing> when the key is absent, so that a missing
// string fails its comparison with a readable message instead of reading through null.
std::string VersionString(const std::vector<char>& block, const char* key) {
  const std::string path = std::string("\\StringFileInfo\\040004e4\\") + key;
  char* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
      value == nullptr) {
    return "<missing>";
  }
  return std::string(value);
}

TEST(WindowsResources, VersionResourceReadsBackThroughTheVersionApi) {
  char path[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
  // The API asks for this variable but only sets it to zero; nothing here reads it afterwards.
  DWORD ignored = 0;
  const DWORD bytes = GetFileVersionInfoSizeA(path, &ignored);
  ASSERT_GT(bytes, 0u) << "no version resource in " << path;
  // Must outlive every pointer that VerQueryValueA hands out below, since they lead into this
  // buffer.
  std::vector<char> block(bytes);
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, bytes, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  // The path of a single backslash selects the root, the fixed file information.
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedLength));
  ASSERT_NE(fixed, nullptr);
  // MS holds the first two version numbers and LS the last two, 16 bits each, so the pair reads as
  // 0.0.1.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00000000u) << "file version 0.0";
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00010000u) << "file version .1.0";
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00000000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileOS, 0x40004u);
  EXPECT_EQ(fixed->dwFileType, 0x1u);

  EXPECT_EQ(VersionString(block, "FileVersion"), "0.0.1");
  EXPECT_EQ(VersionString(block, "ProductVersion"), "0.0.1");
  EXPECT_EQ(VersionString(block, "ProductName"), "Morvane");
  EXPECT_EQ(VersionString(block, "CompanyName"), "VelmoreKraftlab");

  WORD* translation = nullptr;
  UINT translationLength = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &translationLength));
  // The length is in bytes, so 4 means one pair of WORDs, and both indexes below stay inside it.
  ASSERT_EQ(translationLength, 4u);
  EXPECT_EQ(translation[0], 0x0400);
  EXPECT_EQ(translation[1], 0x04E4);
}

} // namespace
