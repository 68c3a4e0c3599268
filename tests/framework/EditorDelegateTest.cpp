/*
 * Checks how an editor delegate passes on parameter changes, keeps its editor's size, and hands
 * resizes and values from one thread to another. The delegate tests drive a TestPlugin directly:
 * NoteEditorOpened, NoteEditorResized and NoteEditorClosed report a window that is never created,
 * and results are read back through queries or the mDelivered list. The tests about posted and
 * racing resizes, and the one about EditorSizeSlot, start real threads and join them before
 * reading plain variables those threads wrote.
 */
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EditorSizeSlot.h"
#include "TestPlugin.h"

TEST(EditorDelegate, SourceFormOfOnParamChangeForwardsTheIndex)
{
  TestPlugin plugin;
  // TestPlugin overrides only the one-argument OnParamChange, so both calls that name a source
  // must arrive there with the index alone.
  plugin.OnParamChange(1, iplug::kHost, 17);
  plugin.OnParamChange(2, iplug::kUI);
  EXPECT_EQ(plugin.mDelivered, (std::vector<int>{1, 2}));
}

TEST(EditorDelegate, ValueFromUISetsTheParameterAndDeliversIt)
{
  TestPlugin plugin;
  plugin.SendParameterValueFromUI(0, 0.6); // 0..4 -> 2.4 -> step 2
  EXPECT_EQ(plugin.GetParam(0)->Value(), 2.0);
  EXPECT_EQ(plugin.mDelivered, (std::vector<int>{0}));
  plugin.SendParameterValueFromUI(7, 0.5); // no such parameter: ignored
  EXPECT_EQ(plugin.mDelivered.size(), 1u);
}

TEST(EditorDelegate, RememberedSizeStartsAtZeroAndIsReplacedWhole)
{
  TestPlugin plugin;
  int w = -1, h = -1;
  float s = -1.f;
  plugin.GetRememberedEditorSize(w, h, s);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 0.f);
  EXPECT_FALSE(plugin.GetOpenEditorSize(w, h, s)) << "no editor is open";
  EXPECT_FALSE(plugin.ResizeOpenEditor(734, 312, 1.5f));

  plugin.NoteEditorOpened(734, 312, 1.2f);
  EXPECT_TRUE(plugin.EditorIsOpen());
  ASSERT_TRUE(plugin.GetOpenEditorSize(w, h, s));
  EXPECT_EQ(w, 734);
  EXPECT_EQ(s, 1.2f);
  plugin.NoteEditorResized(734, 312, 2.0f);
  plugin.NoteEditorClosed(734, 312, 2.0f);
  EXPECT_FALSE(plugin.EditorIsOpen());
  plugin.GetRememberedEditorSize(w, h, s);
  EXPECT_EQ(h, 312);
  EXPECT_EQ(s, 2.0f) << "closing must remember the last scale";
}

TEST(EditorDelegate, ResizeFromAnotherThreadIsPostedToTheEditorThread)
{
  TestPlugin plugin;
  plugin.NoteEditorOpened(734, 312, 1.2f);
  bool posted = false;
  // The call comes from a thread other than the one that opened the editor, so the size is left
  // pending for TakePendingResize. The join orders the write to posted before the read below,
  // which is why a plain bool is enough.
  std::thread state([&] { posted = plugin.ResizeOpenEditor(800, 400, 1.5f); });
  state.join();
  EXPECT_TRUE(posted);
  int w = 0, h = 0;
  float s = 0.f;
  ASSERT_TRUE(plugin.TakePendingResize(w, h, s));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 400);
  EXPECT_EQ(s, 1.5f);
  EXPECT_FALSE(plugin.TakePendingResize(w, h, s)) << "a posted resize is taken once";
}

// A state thread resizing while the UI thread closes the editor: whichever
// comes first, a resize that was accepted is what the next opening gets.
TEST(EditorDelegate, ResizeRacingTheClosingIsNeverLost)
{
  // The request below, 2000 x 400 at 3.0, breaks the limits in width and scale but not in height,
  // so it is held as 1468 x 400 at 2.4. That differs from the closing's 734 x 312 at 1.2 in each
  // field, so the result shows which call won.
  iplug::EditorSizeLimits limits;
  limits.min = {367, 156, 0.6f};
  limits.max = {1468, 624, 2.4f};
  for (int round = 0; round < 300; ++round)
  {
    TestPlugin plugin;
    plugin.NoteEditorOpened(734, 312, 1.2f, limits);
    std::atomic<bool> go{false};
    bool accepted = false;
    std::thread state([&] {
      // Spinning on the flag brings the resize and the closing close together in time; without it
      // the thread's start-up would let the closing win nearly each round.
      while (!go.load())
      {
      }
      accepted = plugin.ResizeOpenEditor(2000, 400, 3.0f);
    });
    go.store(true);
    plugin.NoteEditorClosed(734, 312, 1.2f);
    state.join();
    int w = 0, h = 0;
    float s = 0.f;
    plugin.GetRememberedEditorSize(w, h, s);
    if (accepted)
    {
      ASSERT_EQ(w, 1468) << "round " << round << ": an accepted resize, clamped, is remembered";
      ASSERT_EQ(h, 400);
      ASSERT_EQ(s, 2.4f);
    }
    else
    {
      ASSERT_EQ(s, 1.2f) << "round " << round << ": a refused resize leaves the closing's size";
    }
  }
}

TEST(EditorDelegate, PublishedValueIsTakenOnceAndTheLatestWins)
{
  TestPlugin plugin;
  double v = -1.0;
  EXPECT_FALSE(plugin.TakePublishedValue(2, v));
  plugin.PublishValueToBoundControls(2, 0.25);
  plugin.PublishValueToBoundControls(2, 0.75);
  ASSERT_TRUE(plugin.TakePublishedValue(2, v));
  EXPECT_EQ(v, 0.75);
  EXPECT_FALSE(plugin.TakePublishedValue(2, v));
  plugin.PublishValueToBoundControls(9, 0.5); // out of range: ignored
  plugin.PublishValueToBoundControls(-1, 0.5);
  EXPECT_FALSE(plugin.TakePublishedValue(9, v));
}

TEST(EditorSizeSlot, ConcurrentReadersNeverSeeAMixOfTwoStores)
{
  iplug::EditorSizeSlot slot;
  // Stores in this test keep width, height and scale equal, so a load with unequal fields must
  // have joined two stores. The integers used stay below 40000, which a float holds exactly, so
  // the comparison needs no tolerance.
  slot.Store({1, 1, 1.0f});
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done.load())
    {
      const iplug::EditorSize s = slot.Load();
      if (s.height != s.width || s.scale != static_cast<float>(s.width))
        torn.fetch_add(1);
    }
  });
  std::thread writer([&] {
    for (int i = 2; i < 20000; ++i)
      slot.Store({i, i, static_cast<float>(i)});
  });
  // The test's own thread is a second writer, running beside the first with a separate range of
  // values.
  for (int i = 20000; i < 40000; ++i)
    slot.Store({i, i, static_cast<float>(i)});
  writer.join();
  // Set only after both writers have finished, so that the reader goes on loading until the last
  // store.
  done.store(true);
  reader.join();
  EXPECT_EQ(torn.load(), 0) << "a load mixed fields of different stores";
}
