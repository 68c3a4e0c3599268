// The embedded resource table: exactly the seven strips and the font, under
// their quoted names, types and language, with the font's bytes unchanged.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MorvaneResources.h"

namespace {

// Checks the lookup by index into the embedded table: what each valid index yields, what an index
// outside the range does, and how null outputs are treated. The expected list is compared position
// by position, so the order of the table counts as well as its contents. The later tests reach the
// font as the last entry, at kExpectedCount - 1, and one of them compares it with the font file on
// disk. A new or moved entry therefore needs the list changed in step, with the font kept last.
struct ExpectedEntry {
  const char* name;
  const char* type;
};

// The escaped quotes belong to the stored names, so a name without them would not match.
const ExpectedEntry kExpected[] = {
    {"\"BG@2X.PNG\"", "PNG"},      {"\"BUTTON@2X.PNG\"", "PNG"},
    {"\"ATTACK@2X.PNG\"", "PNG"},  {"\"RELEASE@2X.PNG\"", "PNG"},
    {"\"RATIO@2X.PNG\"", "PNG"},   {"\"KNOB@2X.PNG\"", "PNG"},
    {"\"NEEDLE@2X.PNG\"", "PNG"},  {"\"ROBOTO-REGULAR.TTF\"", "TTF"},
};
constexpr int kExpectedCount = static_cast<int>(sizeof(kExpected) / sizeof(kExpected[0]));

TEST(ResourceTable, HoldsTheSevenStripsAndTheFontUnderQuotedNames) {
  // Asserted rather than expected, so that a table of another length stops here with one clear
  // message instead of a failure for each shifted entry.
  ASSERT_EQ(MorvaneResourceCount(), kExpectedCount) << "number of embedded resources";
  for (int i = 0; i < kExpectedCount; ++i) {
    const char* name = nullptr;
    const char* type = nullptr;
    unsigned short language = 0;
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(MorvaneResourceAt(i, &name, &type, &language, &data, &size), 1) << "entry " << i;
    ASSERT_NE(name, nullptr);
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(name, kExpected[i].name) << "stored name of entry " << i;
    EXPECT_STREQ(type, kExpected[i].type) << "type of " << kExpected[i].name;
    EXPECT_EQ(language, 0x0809) << "language of " << kExpected[i].name;
    EXPECT_NE(data, nullptr) << "data of " << kExpected[i].name;
    EXPECT_GT(size, 0ul) << "size of " << kExpected[i].name;
  }
}

TEST(ResourceTable, IndexOutsideTheTableReturnsZeroAndLeavesOutputsAlone) {
  const unsigned char sentinelByte = 0;
  // Valid indexes run from 0 to 7, so -1 and 8 are the nearest bad ones on either side. The int
  // limits would expose a range check that adds to or narrows the index.
  for (const int index : {-1, kExpectedCount, kExpectedCount + 1, INT_MIN, INT_MAX}) {
    // Each output starts with a recognisable value, so a write on the failure path shows up. For
    // data it is the address of sentinelByte that is compared, not the byte.
    const char* name = "untouched";
    const char* type = "untouched";
    unsigned short language = 0x1234;
    const unsigned char* data = &sentinelByte;
    unsigned long size = 77;
    EXPECT_EQ(MorvaneResourceAt(index, &name, &type, &language, &data, &size), 0)
        << "index " << index << " must be rejected";
    EXPECT_STREQ(name, "untouched") << "index " << index;
    EXPECT_STREQ(type, "untouched") << "index " << index;
    EXPECT_EQ(language, 0x1234) << "index " << index;
    EXPECT_EQ(data, &sentinelByte) << "index " << index;
    EXPECT_EQ(size, 77ul) << "index " << index;
  }
}

TEST(ResourceTable, NullOutputsAreSkipped) {
  EXPECT_EQ(MorvaneResourceAt(0, nullptr, nullptr, nullptr, nullptr, nullptr), 1)
      << "a valid index with no outputs wanted still answers 1";
  // One wanted output among null ones shows that each pointer is tested on its own, not all of
  // them together.
  unsigned long size = 0;
  EXPECT_EQ(MorvaneResourceAt(kExpectedCount - 1, nullptr, nullptr, nullptr, nullptr, &size), 1);
  EXPECT_GT(size, 0ul) << "the one output asked for is filled";
}

TEST(ResourceTable, FontIsByteEqualToTheInstalledRoboto) {
  std::ifstream in(MORVANE_TEST_FONT_FILE, std::ios::binary);
  ASSERT_TRUE(in) << "cannot open " << MORVANE_TEST_FONT_FILE;
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration. Stream buffer iterators skip no white space, and binary mode leaves line endings
  // alone, so the bytes arrive unchanged.
  const std::vector<unsigned char> installed((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
  const unsigned char* data = nullptr;
  unsigned long size = 0;
  ASSERT_EQ(MorvaneResourceAt(kExpectedCount - 1, nullptr, nullptr, nullptr, &data, &size), 1);
  // Must hold before std::equal, which takes its length from installed and would otherwise run
  // past the embedded bytes.
  ASSERT_EQ(size, installed.size()) << "embedded font size differs from " MORVANE_TEST_FONT_FILE;
  EXPECT_TRUE(std::equal(installed.begin(), installed.end(), data))
      << "embedded font bytes differ from " MORVANE_TEST_FONT_FILE;
}

} // namespace
