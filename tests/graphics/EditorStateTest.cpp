// The state chunk's editor section with the product's editor open or closed.

#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "EditorTestSupport.h"
#include "IByteChunk.h"
#include "IParam.h"

using namespace iplug;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Builds a chunk with the editor's 12 bytes alone: width, height, scale, 4 bytes each. No
// parameter data follows, so the tests that use it ignore what ReadStateChunk returns.
IByteChunk EditorSection(int32_t width, int32_t height, float scale)
{
  IByteChunk chunk;
  chunk.Put(&width);
  chunk.Put(&height);
  chunk.Put(&scale);
  return chunk;
}

// Each Get returns the position of the next value, so the reads must keep the order used for
// writing. Starting at 0 also works on a full state, where the editor section comes first.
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
  // The scale is stored as a 4 byte float, so it is compared with 1.2f and comes back exactly.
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
  // The zero row leaves the opening values in place, while the infinities count as real scales and
  // end at the bounds. The 1000 x 500 row lies within the size limits and passes unchanged.
  const Case cases[] = {
    {0, 0, 0.f, 734, 312, 1.2f, "zeros leave the open editor alone"},
    {734, 312, 2.0f, 734, 312, 2.0f, "2.0 rescales the open editor"},
    {734, 312, 3.0f, 734, 312, 2.4f, "3.0 is clamped to 2.4"},
    {1000, 500, 1.2f, 1000, 500, 1.2f, "a restored size is applied"},
    {734, 312, kInf, 734, 312, 2.4f, "+inf is clamped to 2.4"},
    {734, 312, -kInf, 734, 312, 0.6f, "-inf is clamped to 0.6"},
  };
  for (const Case& c : cases)
  {
    auto plugin = editortest::MakePlugin();
    IGraphics& g = editortest::OpenOffscreen(*plugin);
    IByteChunk chunk = EditorSection(c.w, c.h, c.scale);
    (void)plugin->ReadStateChunk(chunk, 0); // on the editor's thread: applied at once
    EXPECT_EQ(g.Width(), c.expW) << c.what;
    EXPECT_EQ(g.Height(), c.expH) << c.what;
    EXPECT_EQ(g.GetDrawScale(), c.expScale) << c.what;
  }
}

// A host restores on its own thread while the editor is open: the restored
// size and scale count at once (clamped as the resize will clamp them), reach
// the editor at the UI thread's next frame, and survive a closing before it.
TEST(EditorState, ReadOnAnotherThreadCountsAtOnceAndReachesTheEditorOrItsNextOpening)
{
  struct Case
  {
    float restored, expected;
    bool closeBeforeFrame;
    const char* what;
  };
  const Case cases[] = {
    {2.0f, 2.0f, false, "applied at the next frame"},
    {3.0f, 2.4f, false, "clamped at once"},
    {kInf, 2.4f, false, "an infinite scale clamped at once"},
    {2.0f, 2.0f, true, "closed before the next frame: remembered for the next opening"},
    {kInf, 2.4f, true, "closed before the next frame, infinite scale"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    auto plugin = editortest::MakePlugin();
    IGraphics& g = editortest::OpenOffscreen(*plugin);
    std::thread stateThread([&] {
      // 900 x 400 differs from the opening 734 x 312 and lies within the limits, so seeing it
      // proves the restore and not a default.
      IByteChunk chunk = EditorSection(900, 400, c.restored);
      (void)plugin->ReadStateChunk(chunk, 0);
      IByteChunk written;
      // A fatal failure here returns from the lambda only; the main thread still joins and carries
      // on.
      ASSERT_TRUE(plugin->WriteStateChunk(written));
      int32_t w = 0, h = 0;
      float s = 0.f;
      ReadEditorSection(written, w, h, s);
      EXPECT_EQ(w, 900) << "a state written right after the restore";
      EXPECT_EQ(h, 400);
      EXPECT_EQ(s, c.expected);
    });
    // Joining first ensures the restore has finished before the frame or the closing, so the
    // outcome does not depend on timing. It also keeps the captured locals alive for the thread.
    stateThread.join();
    if (c.closeBeforeFrame)
    {
      plugin->CloseWindow();
      // Closing destroyed the first graphics and with it the target of the pending resize, so the
      // size can only arrive through the remembered values.
      IGraphics& reopened = editortest::OpenOffscreen(*plugin);
      EXPECT_EQ(reopened.Width(), 900) << "the next opening uses the restored size";
      EXPECT_EQ(reopened.GetDrawScale(), c.expected);
    }
    else
    {
      g.OnFrameTimer();
      EXPECT_EQ(g.Width(), 900) << "the posted resize reaches the editor on its own thread";
      EXPECT_EQ(g.GetDrawScale(), c.expected);
    }
  }
}

// A state read while the editor is closed keeps its values; the opening's
// resize clamps them, an infinite scale included.
TEST(EditorState, InfiniteScaleReadWhileClosedOpensAtTheBound)
{
  // An infinity is not zero, so it passes the test for a remembered size and reaches the clamp: up
  // to 2.4, or down to 0.6.
  for (const float scale : {kInf, -kInf})
  {
    auto plugin = editortest::MakePlugin();
    (void)plugin->ReadStateChunk(EditorSection(734, 312, scale), 0);
    IGraphics& opened = editortest::OpenOffscreen(*plugin);
    EXPECT_EQ(opened.GetDrawScale(), scale > 0.f ? 2.4f : 0.6f) << "restored scale " << scale;
  }
}

TEST(EditorState, StateSavedAtOnePointFiveOpensANewObjectsEditorAtOnePointFive)
{
  auto source = editortest::MakePlugin();
  IGraphics& g = editortest::OpenOffscreen(*source);
  g.Resize(734, 312, 1.5f);
  source->GetParam(kAttack)->Set(3);
  source->GetParam(kMix)->Set(40);
  IByteChunk chunk;
  ASSERT_TRUE(source->WriteStateChunk(chunk));

  auto target = editortest::MakePlugin();
  // The result is the position after the last byte read. Of these 84 bytes the first 12 are the
  // editor section.
  ASSERT_EQ(target->ReadStateChunk(chunk, 0), 84);
  IGraphics& opened = editortest::OpenOffscreen(*target);
  EXPECT_EQ(opened.GetDrawScale(), 1.5f);
  EXPECT_EQ(opened.WindowWidth(), 1101) << "734 x 1.5";
  // The parameters set before saving must arrive along with the scale, which shows that reading
  // the editor section leaves the position right for what follows.
  EXPECT_EQ(target->AttackIndex(), 3);
  EXPECT_DOUBLE_EQ(target->MixPercent(), 40.0);
}
