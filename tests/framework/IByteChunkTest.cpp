/*
 * Checks the byte layout and the bounds rules of IByteChunk. Put and PutBytes append and return
 * the new size, while Get and GetBytes take a position and return the next one, so reads chain by
 * passing each result on. A failed read returns -1, and that value must make the following reads
 * fail too.
 */
#include "IByteChunk.h"

#include <cstdint>

#include <gtest/gtest.h>

using iplug::IByteChunk;

TEST(IByteChunk, ValuesAreLittleEndianAndUnaligned)
{
  IByteChunk chunk;
  const int32_t word = 0x01020304;
  const float scale = 1.5f; // 0x3FC00000
  const double value = 2.0; // 0x4000000000000000
  EXPECT_EQ(chunk.Put(&word), 4);
  EXPECT_EQ(chunk.Put(&scale), 8);
  EXPECT_EQ(chunk.Put(&value), 16);
  const uint8_t expected[16] = {4, 3, 2, 1, 0, 0, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40};
  ASSERT_EQ(chunk.Size(), 16);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(chunk.GetData()[i], expected[i]) << "byte " << i;

  // A double at an odd offset reads back exactly.
  IByteChunk odd;
  // One leading byte puts the double at offset 1, so the read ends at 1 + 8 = 9.
  const uint8_t pad = 7;
  odd.PutBytes(&pad, 1);
  odd.Put(&value);
  double back = 0.0;
  EXPECT_EQ(odd.Get(&back, 1), 9);
  EXPECT_EQ(back, 2.0);
}

TEST(IByteChunk, FailedReadGivesZeroAndMinusOneAndStaysFailed)
{
  IByteChunk chunk;
  const int32_t a = 11;
  const int16_t b = 22;
  chunk.Put(&a);
  chunk.Put(&b);
  int32_t first = -5;
  int pos = chunk.Get(&first, 0);
  EXPECT_EQ(first, 11);
  EXPECT_EQ(pos, 4);
  int32_t second = -5;
  // The chunk holds 4 + 2 = 6 bytes, and a 4-byte read from position 4 would need 8.
  pos = chunk.Get(&second, pos); // only 2 bytes left
  EXPECT_EQ(pos, -1) << "a value not wholly inside the chunk must fail";
  EXPECT_EQ(second, 0) << "a failed read yields 0";
  int16_t third = -5;
  pos = chunk.Get(&third, pos);
  EXPECT_EQ(pos, -1) << "a read after a failure must fail, not read from a shifted position";
  EXPECT_EQ(third, 0);

  char bytes[4] = {1, 1, 1, 1};
  EXPECT_EQ(chunk.GetBytes(bytes, 4, 2147483646), -1) << "position near INT_MAX must not overflow";
  EXPECT_EQ(chunk.GetBytes(bytes, -3, 0), -1);
  EXPECT_EQ(chunk.GetBytes(nullptr, 0, 6), 6) << "reading 0 bytes at the end is allowed";
}

TEST(IByteChunk, ResizeClearAndPutChunk)
{
  IByteChunk chunk;
  EXPECT_EQ(chunk.Resize(3), 3);
  EXPECT_EQ(chunk.GetData()[2], 0);
  EXPECT_EQ(chunk.Resize(-4), 0);
  EXPECT_EQ(chunk.GetData(), nullptr);
  const double v = 3.25;
  chunk.Put(&v);
  IByteChunk other;
  other.PutChunk(chunk);
  other.PutChunk(chunk);
  double back = 0.0;
  // Two appended copies give 16 bytes; offset 8 is the start of the second.
  EXPECT_EQ(other.Get(&back, 8), 16);
  EXPECT_EQ(back, 3.25);
  other.Clear();
  EXPECT_EQ(other.Size(), 0);
  EXPECT_EQ(other.PutBytes(nullptr, 5), 0);
}
