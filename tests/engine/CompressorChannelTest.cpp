#include "CompressorChannel.h"

#include <gtest/gtest.h>

TEST(CompressorChannel, SilenceStaysSilent)
{
  CompressorChannel channel;
  for (int i = 0; i < 1000; ++i)
    EXPECT_EQ(channel.ProcessSample(0.0), 0.0);
}
