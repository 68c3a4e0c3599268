// The Windows resource script, compiled by windres (a CTest fixture does the
// compile): the same bitmaps and font as the embedded table under the same
// quoted names, and the version resource of both modules. (The standalone
// application's resources are checked in the built modules, tests/windows.)
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MorvaneResources.h"
#include "ResFile.h"

namespace {

using morvane::test::ReadU16;
using morvane::test::ReadU32;
using morvane::test::ResFile;

// Language stored with the resource entries. The translation pair inside the version block is a
// separate value, 0x0400.
constexpr std::uint16_t kUkEnglish = 0x0809;
constexpr std::uint16_t kVersionType = 16; // RT_VERSION

// Compares in both directions: the count reveals entries the table does not have, and the loop
// reveals ones that are absent or differ.
TEST(ResourceScript, CarriesEveryEmbeddedResourceUnderTheSameNameTypeAndBytes) {
  const ResFile res(MORVANE_TEST_RES_FILE);
  ASSERT_TRUE(res.Ok()) << res.Error();
  // The standalone application's dialog-layout entry is the one string type
  // the embedded table does not carry.
  int named = 0;
  // The condition covers both tests before the ?, so entries with an ordinal type, such as the
  // version resource, add 0 as well.
  for (const ResFile::Entry& e : res.Entries())
    named += e.typeIsOrdinal || e.type == "AFX_DIALOG_LAYOUT" ? 0 : 1;
  EXPECT_EQ(named, MorvaneResourceCount()) << "bitmaps and fonts in the script";
  for (int i = 0; i < MorvaneResourceCount(); ++i) {
    const char* name = nullptr;
    const char* type = nullptr;
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(MorvaneResourceAt(i, &name, &type, nullptr, &data, &size), 1);
    const ResFile::Entry* e = res.Find(type, name);
    ASSERT_NE(e, nullptr) << "script lacks " << type << " " << name << " (quotes included)";
    EXPECT_EQ(e->language, kUkEnglish) << "language of " << name;
    // Has to stop the test on a mismatch, since std::equal below reads as many bytes from data as
    // the entry holds.
    ASSERT_EQ(e->data.size(), size) << "size of " << name << " differs from the embedded table";
    EXPECT_TRUE(std::equal(e->data.begin(), e->data.end(), data))
        << "bytes of " << name << " differ from the embedded table";
  }
}

// One node of a VS_VERSIONINFO tree: length, value length, type, key, value,
// children, each aligned to 4 bytes.
struct VersionNode {
  std::string key;
  std::uint16_t type = 0; // 1 text, 0 binary
  std::vector<unsigned char> value;
  std::vector<VersionNode> children;
};

// Parses the node at offset at and, by recursion, its children; next receives the offset just past
// it. Padding is computed from offsets in the whole buffer. For the root, the 6-byte header and
// the 16 UTF-16 units of "VS_VERSION_INFO" with its zero end at 38, the value starts at 40, and
// its 52 bytes end at 92, where the first child begins.
bool ParseNode(const std::vector<unsigned char>& b, std::size_t at, VersionNode& node,
               std::size_t& next) {
  const std::size_t length = ReadU16(b, at);
  const std::size_t valueLength = ReadU16(b, at + 2);
  node.type = ReadU16(b, at + 4);
  const std::size_t end = at + length;
  // ReadU16 gives 0 past the end, so a cut-off header has length 0 and is rejected here. The
  // minimum of 6 also means that each parsed child moves the loop below forward.
  if (length < 6 || end > b.size()) return false;
  std::size_t p = at + 6;
  for (;;) {
    if (p + 2 > end) return false;
    const std::uint16_t ch = ReadU16(b, p);
    p += 2;
    if (ch == 0) break;
    // Keeps the low byte only, which is enough for the ASCII keys looked up here.
    node.key.push_back(static_cast<char>(ch));
  }
  p = (p + 3) & ~std::size_t{3};
  // The value length counts UTF-16 units for text and bytes for binary data, so a text length of 6
  // covers 12 bytes.
  const std::size_t valueBytes = node.type == 1 ? valueLength * 2 : valueLength;
  if (p + valueBytes > end) return false;
  node.value.assign(b.begin() + static_cast<std::ptrdiff_t>(p),
                    b.begin() + static_cast<std::ptrdiff_t>(p + valueBytes));
  p = (p + valueBytes + 3) & ~std::size_t{3};
  // Fewer than 6 bytes cannot hold a node header, so such a remainder ends the list of children.
  while (p + 6 <= end) {
    VersionNode child;
    std::size_t after = 0;
    if (!ParseNode(b, p, child, after)) return false;
    node.children.push_back(std::move(child));
    // A node's length leaves out the padding after it, so the next sibling starts at the
    // rounded-up offset.
    p = (after + 3) & ~std::size_t{3};
  }
  next = end;
  return true;
}

// Searches direct children only and returns the first match. The pointer refers into n, so the
// tree must outlive it.
const VersionNode* Child(const VersionNode& n, const std::string& key) {
  for (const VersionNode& c : n.children) {
    if (c.key == key) return &c;
  }
  return nullptr;
}

// A text value as ASCII, without its terminating zero.
std::string Text(const VersionNode& n) {
  std::string s;
  // The i + 1 bound leaves out a lone trailing byte, which cannot form a UTF-16 unit.
  for (std::size_t i = 0; i + 1 < n.value.size(); i += 2) {
    const std::uint16_t ch = ReadU16(n.value, i);
    if (ch == 0) break;
    s.push_back(static_cast<char>(ch));
  }
  return s;
}

TEST(ResourceScript, VersionResourceHoldsTheModuleVersionAndStrings) {
  const ResFile res(MORVANE_TEST_RES_FILE);
  ASSERT_TRUE(res.Ok()) << res.Error();
  const ResFile::Entry* version = nullptr;
  int versions = 0;
  for (const ResFile::Entry& e : res.Entries()) {
    if (e.typeIsOrdinal && e.typeOrdinal == kVersionType) {
      version = &e;
      ++versions;
    }
  }
  // Also guards the dereferences below, as version is still null when no entry matched.
  ASSERT_EQ(versions, 1) << "exactly one version resource";
  EXPECT_TRUE(version->nameIsOrdinal && version->nameOrdinal == 1) << "version resource id 1";
  EXPECT_EQ(version->language, kUkEnglish) << "version resource language";

  VersionNode root;
  std::size_t next = 0;
  ASSERT_TRUE(ParseNode(version->data, 0, root, next)) << "malformed VS_VERSIONINFO";
  EXPECT_EQ(root.key, "VS_VERSION_INFO");
  // ReadU32 gives 0 past the end, so without this check a short value could still match the fields
  // expected to be 0.
  ASSERT_EQ(root.value.size(), 52u) << "fixed file information size";
  const std::vector<unsigned char>& f = root.value;
  struct FixedField {
    std::size_t offset;
    std::uint32_t expected;
    const char* what;
  };
  const FixedField kFixed[] = {
      {0, 0xFEEF04BDu, "signature"},
      {8, 0x00000000u, "file version 0.0 (high word)"},
      {12, 0x00010000u, "file version 1.0 (low word)"},
      {16, 0x00000000u, "product version 0.0 (high word)"},
      {20, 0x00010000u, "product version 1.0 (low word)"},
      {24, 0x3Fu, "file flags mask"},
      {28, 0x0u, "file flags"},
      {32, 0x40004u, "operating system (32-bit Windows NT)"},
      {36, 0x1u, "file type (application)"},
      {40, 0x0u, "file subtype"},
      {44, 0x0u, "date (high)"},
      {48, 0x0u, "date (low)"},
  };
  for (const FixedField& field : kFixed) {
    EXPECT_EQ(ReadU32(f, field.offset), field.expected) << field.what;
  }

  const VersionNode* strings = Child(root, "StringFileInfo");
  ASSERT_NE(strings, nullptr) << "StringFileInfo block";
  ASSERT_EQ(strings->children.size(), 1u) << "one string table";
  // The key is the language and code page in hexadecimal, 0400 and 04e4, the same pair that the
  // Translation value must hold.
  const VersionNode* table = Child(*strings, "040004e4");
  ASSERT_NE(table, nullptr) << "string table 040004e4";
  const std::map<std::string, std::string> kStrings = {
      {"FileVersion", "0.0.1"},
      {"ProductVersion", "0.0.1"},
      {"FileDescription", "Morvane"},
      {"InternalName", "Morvane"},
      {"ProductName", "Morvane"},
      {"CompanyName", "VelmoreKraftlab"},
      {"LegalTrademarks", "VST is a trademark of Steinberg Media Technologies GmbH, Audio Unit "
                          "is a trademark of Apple, Inc."},
  };
  // Together with the lookups below, this rules out strings beyond the listed ones.
  EXPECT_EQ(table->children.size(), kStrings.size()) << "number of version strings";
  for (const auto& [key, value] : kStrings) {
    const VersionNode* s = Child(*table, key);
    ASSERT_NE(s, nullptr) << "version string " << key;
    EXPECT_EQ(Text(*s), value) << "version string " << key;
  }

  const VersionNode* vars = Child(root, "VarFileInfo");
  ASSERT_NE(vars, nullptr) << "VarFileInfo block";
  const VersionNode* translation = Child(*vars, "Translation");
  ASSERT_NE(translation, nullptr) << "Translation value";
  // Two 16-bit values, language first and then code page, which are read at offsets 0 and 2.
  ASSERT_EQ(translation->value.size(), 4u) << "one language and code page pair";
  EXPECT_EQ(ReadU16(translation->value, 0), 0x0400) << "translation language";
  EXPECT_EQ(ReadU16(translation->value, 2), 0x04E4) << "translation code page (1252)";
}

} // namespace
