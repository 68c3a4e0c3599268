/*
 * Checks how plugin state is written to and read from a byte chunk: a 12-byte editor section
 * (width, height, scale) followed by nine doubles. The tests build chunks with MakeState, shorten
 * them with Prefix, feed them to ReadStateChunk and compare the parameters, the copies behind
 * getters such as ThresholdDb, and the editor size. With the editor closed a read updates the
 * remembered size; with it open the read leaves that alone and, for complete values, leaves a
 * resize for TakePendingResize to collect.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MorvaneTestSupport.h"

using iplug::IByteChunk;

namespace {

// In parameter index order, so kDefaults[i] belongs to GetParam(i).
const double kDefaults[9] = {2, 0, 0, 0, 100, 10, 2, 0, 1};

// The order of the Put calls is the layout. Three 4-byte fields and nine 8-byte values give 12 + 9
// * 8 = 84 bytes; an empty list gives a 12-byte chunk holding the editor section alone.
IByteChunk MakeState(int width, int height, float scale, const std::vector<double>& values)
{
  IByteChunk chunk;
  chunk.Put(&width);
  chunk.Put(&height);
  chunk.Put(&scale);
  for (double v : values)
    chunk.Put(&v);
  return chunk;
}

// bytes must not exceed chunk.Size(), as that many are copied from its data.
IByteChunk Prefix(const IByteChunk& chunk, int bytes)
{
  IByteChunk out;
  out.PutBytes(chunk.GetData(), bytes);
  return out;
}

void ExpectRemembered(Morvane& plugin, int width, int height, float scale, const char* what)
{
  // No test expects -1, so a getter that leaves an output unwritten fails the comparison.
  int w = -1, h = -1;
  float s = -1.f;
  plugin.GetRememberedEditorSize(w, h, s);
  EXPECT_EQ(w, width) << what;
  EXPECT_EQ(h, height) << what;
  EXPECT_EQ(s, scale) << what;
}

} // namespace

TEST(MorvaneState, NewObjectWritesZeroEditorSectionThenDefaults)
{
  auto plugin = MakeMorvane();
  IByteChunk chunk;
  ASSERT_TRUE(plugin->WriteStateChunk(chunk));
  // Stops the test on any other size, because the comparison below reads 84 bytes through the raw
  // pointer.
  ASSERT_EQ(chunk.Size(), 84);
  const IByteChunk expected = MakeState(0, 0, 0.0f, std::vector<double>(kDefaults, kDefaults + 9));
  EXPECT_EQ(std::vector<uint8_t>(chunk.GetData(), chunk.GetData() + 84),
            std::vector<uint8_t>(expected.GetData(), expected.GetData() + 84));
  double kAttackValue = 0.0;
  EXPECT_EQ(chunk.Get(&kAttackValue, 12), 20) << "parameters start at offset 12, unaligned";
  EXPECT_EQ(kAttackValue, 2.0);
}

TEST(MorvaneState, RoundTripRestoresParametersCopiesAndRememberedSize)
{
  auto source = MakeMorvane();
  // Each value differs from its default and is exact in binary, so a parameter that is not
  // restored shows up and EXPECT_EQ needs no tolerance.
  const double values[9] = {3, 4, -20, 12.5, 55, 80, 1, 0.25, 0};
  for (int i = 0; i < 9; ++i)
  {
    source->GetParam(i)->Set(values[i]);
    source->OnParamChange(i);
  }
  source->SetRememberedEditorSize(734, 312, 1.5f);
  IByteChunk chunk;
  ASSERT_TRUE(source->WriteStateChunk(chunk));

  auto target = MakeMorvane();
  // The result is the offset after the last byte read.
  EXPECT_EQ(target->ReadStateChunk(chunk, 0), 84);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(target->GetParam(i)->Value(), values[i]) << "parameter " << i;
  EXPECT_EQ(target->AttackIndex(), 3);
  EXPECT_EQ(target->ReleaseIndex(), 4);
  EXPECT_EQ(target->ThresholdDb(), -20.0);
  EXPECT_EQ(target->GainDb(), 12.5);
  EXPECT_EQ(target->MixPercent(), 55.0);
  EXPECT_EQ(target->FilterHz(), 80.0);
  EXPECT_EQ(target->RatioIndex(), 1);
  EXPECT_EQ(target->Engaged(), 0) << "a stored 0 in kBypass disengages the circuit";
  ExpectRemembered(*target, 734, 312, 1.5f, "closed editor remembers the read size");

  IByteChunk again;
  target->WriteStateChunk(again);
  EXPECT_EQ(std::vector<uint8_t>(again.GetData(), again.GetData() + 84),
            std::vector<uint8_t>(chunk.GetData(), chunk.GetData() + 84))
    << "a closed editor writes the remembered values";
}

TEST(MorvaneState, ShortAndLongChunks)
{
  const IByteChunk full = MakeState(800, 400, 2.0f, {0, 3, -10, 5, 50, 100, 4, 0.5, 1});
  // The first parameter that cannot be read in full ends as 0 brought into its range, and those
  // after it keep their values. With 58 bytes five doubles fit (12 + 5 * 8 = 52), kFilter has 6 of
  // its 8 bytes and becomes 10, its minimum, and kRatio stays 2. With 11 bytes the scale is
  // already incomplete, so no parameter changes.
  struct Case
  {
    const char* what;
    int bytes;
    int result;
    int width, height;
    float scale;
    double expected[9];
  };
  // Values before the read: the defaults, except kFilter 150 and kBypass 1.
  const Case cases[] = {
    {"empty", 0, -1, 0, 0, 0.f, {2, 0, 0, 0, 100, 150, 2, 0, 1}},
    {"11 bytes: scale incomplete", 11, -1, 800, 400, 0.f, {2, 0, 0, 0, 100, 150, 2, 0, 1}},
    {"12 bytes: editor section only", 12, -1, 800, 400, 2.f, {0, 0, 0, 0, 100, 150, 2, 0, 1}},
    {"58 bytes: kFilter incomplete", 58, -1, 800, 400, 2.f, {0, 3, -10, 5, 50, 10, 2, 0, 1}},
    {"76 bytes: kBypass missing", 76, -1, 800, 400, 2.f, {0, 3, -10, 5, 50, 100, 4, 0.5, 0}},
    {"84 bytes", 84, 84, 800, 400, 2.f, {0, 3, -10, 5, 50, 100, 4, 0.5, 1}},
  };
  for (const Case& c : cases)
  {
    auto plugin = MakeMorvane();
    // 150 is neither the default nor the minimum, so a kept filter value can be told from one that
    // was reset or clamped.
    plugin->GetParam(kFilter)->Set(150);
    plugin->OnParamChange(kFilter);
    // Nonzero values beforehand let the rows that expect 0 show that missing fields overwrite the
    // remembered ones.
    plugin->SetRememberedEditorSize(734, 312, 1.2f);
    EXPECT_EQ(plugin->ReadStateChunk(Prefix(full, c.bytes), 0), c.result) << c.what;
    ExpectRemembered(*plugin, c.width, c.height, c.scale, c.what);
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(plugin->GetParam(i)->Value(), c.expected[i]) << c.what << ": parameter " << i;
    EXPECT_EQ(plugin->FilterHz(), c.expected[kFilter]) << c.what << ": every parameter delivered to the copies";
    EXPECT_EQ(plugin->Engaged(), static_cast<int>(c.expected[kBypass])) << c.what;
  }

  IByteChunk longer = full;
  const uint8_t extra[6] = {1, 2, 3, 4, 5, 6};
  longer.PutBytes(extra, 6);
  ASSERT_EQ(longer.Size(), 90);
  auto plugin = MakeMorvane();
  EXPECT_EQ(plugin->ReadStateChunk(longer, 0), 84) << "bytes after offset 84 are not read";
  EXPECT_EQ(plugin->GetParam(kRatio)->Value(), 4.0);
}

TEST(MorvaneState, OutOfRangeValuesAreBroughtIntoRangeAndOntoSteps)
{
  auto plugin = MakeMorvane();
  // By index, 7.5 clamps to 3, -2 to 0, 10 to 0, 99 to 25, -1 to 0, 0 to the filter's minimum 10
  // and 3 to 1, while 0.4 is in range and snaps to 0.
  const IByteChunk chunk = MakeState(-5, 100000, -3.0f, {7.5, -2, 10, 99, -1, 0, 2.5, 3, 0.4});
  EXPECT_EQ(plugin->ReadStateChunk(chunk, 0), 84);
  const double expected[9] = {3, 0, 0, 25, 0, 10, 3, 1, 0};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(plugin->GetParam(i)->Value(), expected[i]) << "parameter " << i;
  EXPECT_EQ(plugin->RatioIndex(), 3) << "2.5 snaps away from zero to 3";
  ExpectRemembered(*plugin, -5, 100000, -3.0f, "sizes are remembered as read; the editor clamps them on opening");
}

// Only a NaN keeps the current value; an infinity is out of range like any
// value beyond it and is brought to the nearer end of the range.
TEST(MorvaneState, NaNKeepsTheValueAndInfinitiesAreBroughtIntoRange)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double maxima[9] = {3, 5, 0, 25, 100, 200, 4, 1, 1};
  const double minima[9] = {0, 0, -64, 0, 0, 10, 0, 0, 0};
  struct Case { const char* what; double stored; const double* expected; };
  const Case cases[] = {{"+inf gives the maximum", inf, maxima},
                        {"-inf gives the minimum", -inf, minima},
                        {"NaN keeps the value", nan, kDefaults}};
  for (const Case& c : cases)
  {
    auto plugin = MakeMorvane();
    // The same stored value goes to all nine parameters. The result is still 84, so a NaN or an
    // infinity does not end the read early.
    EXPECT_EQ(plugin->ReadStateChunk(MakeState(734, 312, 1.2f, std::vector<double>(9, c.stored)), 0), 84);
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(plugin->GetParam(i)->Value(), c.expected[i]) << c.what << ", parameter " << i;
    EXPECT_EQ(plugin->ThresholdDb(), c.expected[kThreshold]) << c.what << ": the copy follows";
    EXPECT_EQ(plugin->ReleaseIndex(), static_cast<int32_t>(c.expected[kRelease])) << c.what;
  }

  const float fnan = std::numeric_limits<float>::quiet_NaN();
  const float finf = std::numeric_limits<float>::infinity();
  auto plugin = MakeMorvane();
  plugin->SetRememberedEditorSize(734, 312, 1.7f);
  // Width and height are taken over even though the scale beside them is NaN.
  plugin->ReadStateChunk(MakeState(900, 500, fnan, {}), 0);
  ExpectRemembered(*plugin, 900, 500, 1.7f, "a NaN scale must not replace the remembered scale");
  plugin->ReadStateChunk(MakeState(900, 500, finf, {}), 0);
  ExpectRemembered(*plugin, 900, 500, finf, "an infinite scale is remembered for the opening's resize to clamp");

  // With an editor open a NaN scale resizes nothing.
  plugin->NoteEditorOpened(734, 312, 1.2f);
  int w = 0, h = 0;
  float s = 0.f;
  plugin->ReadStateChunk(MakeState(900, 500, fnan, {}), 0);
  EXPECT_FALSE(plugin->TakePendingResize(w, h, s)) << "a NaN scale must not resize the editor";
  plugin->NoteEditorClosed(734, 312, 1.2f);
}

TEST(MorvaneState, ClosedEditorRememberedValuesFollowTheLatestEvent)
{
  auto plugin = MakeMorvane();
  // An editor that closed at scale 1.5 is remembered and written.
  plugin->NoteEditorOpened(734, 312, 1.2f);
  // Closing reports 1.5 where opening reported 1.2, so the written scale shows which event won.
  plugin->NoteEditorClosed(734, 312, 1.5f);
  IByteChunk written;
  plugin->WriteStateChunk(written);
  int w = 0, h = 0;
  float s = 0.f;
  // Get returns the offset after the value it read, so the calls run from the inside out: width at
  // 0, height at 4, scale at 8.
  written.Get(&s, written.Get(&h, written.Get(&w, 0)));
  EXPECT_EQ(w, 734);
  EXPECT_EQ(h, 312);
  EXPECT_EQ(s, 1.5f);
  // A later state read with zeros replaces them, zeros included.
  plugin->ReadStateChunk(MakeState(0, 0, 0.f, {}), 0);
  ExpectRemembered(*plugin, 0, 0, 0.f, "a read while closed replaces the remembered size even with zeros");
  plugin->ReadStateChunk(IByteChunk(), 0);
  ExpectRemembered(*plugin, 0, 0, 0.f, "an empty chunk remembers zeros");
}

TEST(MorvaneState, OpenEditorWritesItsSizeAndIsResizedOnlyByCompleteValues)
{
  auto plugin = MakeMorvane();
  // These differ from the open editor's size in all three fields, so the checks below can tell
  // which of the two was written or changed.
  plugin->SetRememberedEditorSize(600, 300, 0.9f);
  plugin->NoteEditorOpened(734, 312, 1.2f);
  IByteChunk written;
  plugin->WriteStateChunk(written);
  int w = 0, h = 0;
  float s = 0.f;
  written.Get(&s, written.Get(&h, written.Get(&w, 0)));
  EXPECT_EQ(w, 734) << "an open editor writes its own size";
  EXPECT_EQ(h, 312);
  EXPECT_EQ(s, 1.2f);

  plugin->ReadStateChunk(MakeState(0, 0, 0.f, std::vector<double>(kDefaults, kDefaults + 9)), 0);
  EXPECT_FALSE(plugin->TakePendingResize(w, h, s)) << "zeros leave an open editor unchanged";
  ExpectRemembered(*plugin, 600, 300, 0.9f, "an open editor's read does not touch the remembered values");

  // The read runs on its own thread and the resize is fetched on this one, so the plugin has to
  // hold the request in between. Joining first keeps the outcome independent of timing. Width and
  // height equal the open size, so a new scale alone is enough for a resize.
  std::thread state([&] { plugin->ReadStateChunk(MakeState(734, 312, 2.0f, {}), 0); });
  state.join();
  ASSERT_TRUE(plugin->TakePendingResize(w, h, s)) << "complete values resize the open editor";
  EXPECT_EQ(w, 734);
  EXPECT_EQ(h, 312);
  EXPECT_EQ(s, 2.0f);
  plugin->NoteEditorClosed(734, 312, 2.0f);
}
