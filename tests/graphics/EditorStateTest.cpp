// The state chunk's editor section with the product's editor open or closed.

#include <gtest/gtest.h>

#include <thread>

#include "EditorTestSupport.h"
#include "IByteChunk.h"
#include "IParam.h"

using namespace iplug;

namespace {

// Packs 12 bytes, width at 0, height at 4 and scale at 8, with nothing after them.
// ReadEditorSection unpacks the same order, so a change to one must be made in the other.
IByteChunk EditorSection(int32_t width, int32_t height, float scale)
{
  IByteChunk chunk;
  chunk.Put(&width);
  chunk.Put(&height);
  chunk.Put(&scale);
  return chunk;
}

// Each Get returns the position just past the value it read, which is where the next one starts.
void ReadEditorSection(const IByteChunk& chunk, int32_t& width, int32_t& height, float& scale)
{
  int pos = chunk.Get(&width, 0);
  pos = chunk.Get(&height, pos);
  chunk.Get(&scale, pos);
}

} // namespace

TEST(EditorState, StateWrittenWhileOpenHoldsTheOpenEditorSize)
{
  auto plugin = editortest::MakePlugin();
  editortest::OpenOffscreen(*plugin);
  IByteChunk chunk;
  ASSERT_TRUE(plugin->WriteStateChunk(chunk));
  int32_t w = 0, h = 0;
  float s = 0.f;
  ReadEditorSection(chunk, w, h, s);
  EXPECT_EQ(w, 734);
  EXPECT_EQ(h, 312);
  // 1.2 has no exact binary form, so this exact comparison needs the float 1.2f; the double 1.2
  // would not equal it.
  EXPECT_EQ(s, 1.2f) << "opening scale as single precision";
}

TEST(EditorState, ReadingIntoAnOpenEditor)
{
  struct Case
  {
    int32_t w, h;
    float scale;
    int expW, expH;
    float expScale;
    const char* what;
  };
  const Case cases[] = {
    {0, 0, 0.f, 734, 312, 1.2f, "zeros leave the open editor alone"},
    {734, 312, 2.0f, 734, 312, 2.0f, "2.0 rescales the open editor"},
    {734, 312, 3.0f, 734, 312, 2.4f, "3.0 is clamped to 2.4"},
    {1000, 500, 1.2f, 1000, 500, 1.2f, "a restored size is applied"},
  };
  for (const Case& c : cases)
  {
    // A new plugin for each case, so the size and scale left by one row cannot satisfy or spoil
    // the next.
    auto plugin = editortest::MakePlugin();
    IGraphics& g = editortest::OpenOffscreen(*plugin);
    IByteChunk chunk = EditorSection(c.w, c.h, c.scale);
    (void)plugin->ReadStateChunk(chunk, 0); // on the editor's thread: applied at once
    EXPECT_EQ(g.Width(), c.expW) << c.what;
    EXPECT_EQ(g.Height(), c.expH) << c.what;
    EXPECT_EQ(g.GetDrawScale(), c.expScale) << c.what;
  }
}

TEST(EditorState, ReadOnAnotherThreadIsAppliedByTheUIThreadsNextFrame)
{
  auto plugin = editortest::MakePlugin();
  IGraphics& g = editortest::OpenOffscreen(*plugin);
  std::thread stateThread([&] {
    IByteChunk chunk = EditorSection(734, 312, 2.0f);
    (void)plugin->ReadStateChunk(chunk, 0);
  });
  // Joining first guarantees that the read has finished before the frame below runs on the thread
  // that opened the editor.
  stateThread.join();
  g.OnFrameTimer();
  EXPECT_EQ(g.GetDrawScale(), 2.0f) << "the posted resize reaches the editor on its own thread";
}

TEST(EditorState, StateSavedAtOnePointFiveOpensANewObjectsEditorAtOnePointFive)
{
  auto source = editortest::MakePlugin();
  IGraphics& g = editortest::OpenOffscreen(*source);
  // 1.5 differs from the opening scale of 1.2, so the match below cannot come from defaults.
  g.Resize(734, 312, 1.5f);
  source->GetParam(kAttack)->Set(3);
  source->GetParam(kMix)->Set(40);
  IByteChunk chunk;
  ASSERT_TRUE(source->WriteStateChunk(chunk));

  auto target = editortest::MakePlugin();
  // The target has no editor yet, so the restored scale has to be kept until OpenOffscreen creates
  // one.
  ASSERT_EQ(target->ReadStateChunk(chunk, 0), 84);
  IGraphics& opened = editortest::OpenOffscreen(*target);
  EXPECT_EQ(opened.GetDrawScale(), 1.5f);
  EXPECT_EQ(opened.WindowWidth(), 1101) << "734 x 1.5";
  EXPECT_EQ(target->AttackIndex(), 3);
  EXPECT_DOUBLE_EQ(target->MixPercent(), 40.0);
}
