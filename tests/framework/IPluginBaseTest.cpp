/*
 * Checks the plug-in's identity and how its parameters are saved to and restored from a byte
 * chunk. SerializeParams writes the values as consecutive doubles in index order, and
 * UnserializeParams reads them back from a start position, returning the position after the last
 * value, or -1 when the chunk ends early. Restored values go through the same snapping and
 * clamping as set ones, and delivery to OnParamChange covers all parameters even after a short
 * read.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "TestPlugin.h"

using iplug::IByteChunk;

namespace {

// Lays out doubles as SerializeParams does, 8 bytes each, so tests can build chunks that are too
// short, too long or out of range.
IByteChunk ChunkOf(const std::vector<double>& values)
{
  IByteChunk chunk;
  for (double v : values)
    chunk.Put(&v);
  return chunk;
}

} // namespace

TEST(IPluginBase, IdentityAndPresetFromConfig)
{
  TestPlugin plugin;
  EXPECT_STREQ(plugin.GetPluginName(), "Test");
  EXPECT_EQ(plugin.NPresets(), 1);
  EXPECT_STREQ(plugin.GetPresetName(0), "empty");
  EXPECT_FALSE(plugin.GetPreset(0)->mInitialized);
  EXPECT_EQ(plugin.GetPresetName(1), nullptr);
  EXPECT_EQ(plugin.NParams(), 3);
  EXPECT_EQ(plugin.GetParam(3), nullptr);
  EXPECT_EQ(plugin.GetParam(-1), nullptr);
}

TEST(IPluginBase, SerializeWritesEveryValueInIndexOrder)
{
  TestPlugin plugin;
  plugin.GetParam(0)->Set(3.0);
  plugin.GetParam(1)->Set(-2.5);
  plugin.GetParam(2)->Set(0.25);
  IByteChunk chunk;
  ASSERT_TRUE(plugin.SerializeParams(chunk));
  ASSERT_EQ(chunk.Size(), 24);
  const double expected[] = {3.0, -2.5, 0.25};
  int pos = 0;
  for (double e : expected)
  {
    double v = 0.0;
    // Get returns the position after the value it read, which is where the next one starts.
    pos = chunk.Get(&v, pos);
    EXPECT_EQ(v, e);
  }
}

TEST(IPluginBase, UnserializeRestoresSnapsClampsAndDeliversAll)
{
  struct Case
  {
    const char* what;
    std::vector<double> stored;
    int extraBytes;
    double expected[3];
    int result;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Values before the read: 1, 0, 0.
  const Case cases[] = {
    {"complete", {3.0, 4.5, 0.75}, 0, {3.0, 4.5, 0.75}, 24},
    {"out of range and between steps", {2.5, -99.0, 7.0}, 0, {3.0, -10.0, 1.0}, 24},
    {"longer chunk", {4.0, 1.0, 0.5, 9.0}, 0, {4.0, 1.0, 0.5}, 24},
    {"ends inside the second value", {2.0}, 5, {2.0, 0.0, 0.0}, -1},
    {"ends before the first value", {}, 0, {0.0, 0.0, 0.0}, -1},
    {"NaN keeps the value, infinities go to the range's ends", {nan, inf, -inf}, 0, {1.0, 10.0, 0.0}, 24},
    {"-inf on the stepped parameter", {-inf, nan, inf}, 0, {0.0, 0.0, 1.0}, 24},
  };
  for (const Case& c : cases)
  {
    TestPlugin plugin;
    plugin.GetParam(1)->Set(0.0);
    IByteChunk chunk = ChunkOf(c.stored);
    const uint8_t junk[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // These bytes form an incomplete double: with one stored value and 5 extra bytes the chunk
    // ends at 13 of the 16 bytes two values need. The second parameter must then read as 0 and
    // take nothing from the 0xFF bytes.
    chunk.PutBytes(junk, c.extraBytes);
    // Cleared so that the list holds the deliveries of this read only.
    plugin.mDelivered.clear();
    EXPECT_EQ(plugin.UnserializeParams(chunk, 0), c.result) << c.what;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(plugin.GetParam(i)->Value(), c.expected[i]) << c.what << ": parameter " << i;
    EXPECT_EQ(plugin.mDelivered, (std::vector<int>{0, 1, 2})) << c.what << ": every parameter delivered in order";
  }
}

TEST(IPluginBase, ParameterAtWhichTheChunkEndsTakesZeroInRangeLaterOnesKeepTheirValues)
{
  TestPlugin plugin;
  // Values other than 0 keep the two outcomes apart: the parameter cut off by the chunk's end
  // drops from 6 to 0, and the one after it stays at 0.5.
  plugin.GetParam(1)->Set(6.0);
  plugin.GetParam(2)->Set(0.5);
  IByteChunk chunk = ChunkOf({4.0});
  const uint8_t partial[3] = {1, 2, 3};
  chunk.PutBytes(partial, 3);
  EXPECT_EQ(plugin.UnserializeParams(chunk, 0), -1);
  EXPECT_EQ(plugin.GetParam(0)->Value(), 4.0);
  EXPECT_EQ(plugin.GetParam(1)->Value(), 0.0) << "the incomplete value reads as 0";
  EXPECT_EQ(plugin.GetParam(2)->Value(), 0.5) << "values after the end stay unchanged";

  TestPlugin shifted;
  shifted.GetParam(0)->Set(2.0);
  // Since a failed read returns -1, its result can be passed on as a start position and the
  // failure carries through without changing a parameter.
  EXPECT_EQ(shifted.UnserializeParams(ChunkOf({3.0}), -1), -1) << "a failed start position reads nothing";
  EXPECT_EQ(shifted.GetParam(0)->Value(), 2.0);
}

TEST(IPluginBase, DefaultStateHooksAreTheParameterFunctions)
{
  TestPlugin a;
  a.GetParam(0)->Set(4.0);
  IByteChunk chunk;
  ASSERT_TRUE(a.WriteStateChunk(chunk));
  TestPlugin b;
  // 24 is the position after three doubles, as with UnserializeParams itself.
  EXPECT_EQ(b.ReadStateChunk(chunk, 0), 24);
  EXPECT_EQ(b.GetParam(0)->Value(), 4.0);
}
