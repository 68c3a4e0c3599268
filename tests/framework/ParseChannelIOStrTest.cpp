/*
 * Checks that ParseChannelIOStr turns text such as "1-1 2-2" into input and output channel counts,
 * returns how many configurations it found, and stops at malformed text while keeping those read
 * before it.
 */
#include "IPlugStructs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(ParseChannelIOStr, MonoAndStereoConfigurations)
{
  std::vector<iplug::IOConfig> configs;
  ASSERT_EQ(iplug::ParseChannelIOStr("1-1 2-2", configs), 2);
  EXPECT_EQ(configs[0].inputBusChannels, std::vector<int>{1});
  EXPECT_EQ(configs[0].outputBusChannels, std::vector<int>{1});
  EXPECT_EQ(configs[1].NInputChannels(), 2);
  EXPECT_EQ(configs[1].NOutputChannels(), 2);
}

TEST(ParseChannelIOStr, MalformedTextEndsParsingWithoutCrash)
{
  struct Case { const char* text; int count; };
  const Case cases[] = {{"", 0},        {"   ", 0},      {"2-2.1", 1},   {"1-1 x-2", 1},
                        {"1-", 0},      {"-1", 0},       {"1-1-1", 0},   {"99999-1", 0},
                        {"1-1  2-2 ", 2}, {"0-2", 1}};
  for (const Case& c : cases)
  {
    // The vector starts with three entries, so the size check also shows that old contents are
    // replaced, even when nothing is parsed.
    std::vector<iplug::IOConfig> configs(3);
    EXPECT_EQ(iplug::ParseChannelIOStr(c.text, configs), c.count) << "text \"" << c.text << "\"";
    EXPECT_EQ(static_cast<int>(configs.size()), c.count);
  }
  std::vector<iplug::IOConfig> configs;
  EXPECT_EQ(iplug::ParseChannelIOStr(nullptr, configs), 0);
}
