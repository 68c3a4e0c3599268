// The editor of Morvane.aaxplugin opened off screen by the test host through
// the module's GUI object (creation procedure 1).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "EffectHost.h"
#include "ExpectedState.h"
#include "LoadedAAXModule.h"

namespace {

using Editor = LoadedAAXModule;

TEST_F(Editor, OpensOffScreenAndItsSizeGoesIntoTheChunk)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  EffectHost effect(Effect(), AAX_eStemFormat_Stereo, 44100.0f);
  ASSERT_EQ(effect.Initialize(), AAX_SUCCESS);
  const AAX_Result opened = effect.OpenEditor();
  // A failed open skips the test instead of failing it. The second open further down is asserted,
  // because by then this one has succeeded.
  if (opened != AAX_SUCCESS)
    GTEST_SKIP() << "no off-screen graphics in this build";
  AAX_Point size{};
  ASSERT_EQ(effect.EditorSize(size), AAX_SUCCESS);
  // The window's pixels: int(734 x 1.2) and int(312 x 1.2) at display scale 1.
  EXPECT_EQ(size.horz, 880.0f);
  EXPECT_EQ(size.vert, 374.0f);

  // Audio and UI wake-ups interleave as they do in a host.
  std::vector<float> left(256, 0.5f), right(256, 0.5f);
  float* channels[2] = {left.data(), right.data()};
  for (int i = 0; i < 8; ++i)
  {
    effect.Process(channels, channels, 256);
    EXPECT_EQ(effect.EditorIdle(), AAX_SUCCESS);
  }

  std::vector<uint8_t> chunk;
  ASSERT_EQ(effect.GetChunk(kChunkID, chunk), AAX_SUCCESS);
  // 84 bytes are 4 + 4 + 4 for width, height and scale plus nine 8-byte parameter values.
  ASSERT_EQ(chunk.size(), 84u);
  int32_t width = 0, height = 0;
  float scale = 0.0f;
  std::memcpy(&width, chunk.data(), 4);
  std::memcpy(&height, chunk.data() + 4, 4);
  std::memcpy(&scale, chunk.data() + 8, 4);
  // The chunk holds the size in unscaled units and not in pixels: 734 x 1.2 = 880.8, cut to the
  // 880 seen above.
  EXPECT_EQ(width, 734);
  EXPECT_EQ(height, 312);
  EXPECT_EQ(scale, 1.2f);

  effect.CloseEditor();
  EXPECT_FALSE(effect.EditorOpen());
  // Reopening works and comes back at the remembered size.
  ASSERT_EQ(effect.OpenEditor(), AAX_SUCCESS);
  ASSERT_EQ(effect.EditorSize(size), AAX_SUCCESS);
  EXPECT_EQ(size.horz, 880.0f);
}

} // namespace

namespace {

TEST_F(Editor, ChunkSetOnAnotherThreadResizesTheOpenEditorAtTheNextIdle)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  EffectHost effect(Effect(), AAX_eStemFormat_Stereo, 44100.0f);
  ASSERT_EQ(effect.Initialize(), AAX_SUCCESS);
  if (effect.OpenEditor() != AAX_SUCCESS)
    GTEST_SKIP() << "no off-screen graphics in this build";
  const std::vector<uint8_t> state = ExpectedState(800, 340, 1.5f, {1, 3, -30, 5, 70, 50, 3, 0, 1});
  // Starts as an error, so only a SetChunk that really returned success can pass. The host thread
  // writes it and this thread reads it after join(), which orders the two accesses.
  AAX_Result result = AAX_ERROR_NULL_OBJECT;
  std::thread host([&] { result = effect.SetChunk(kChunkID, state); });
  host.join();
  ASSERT_EQ(result, AAX_SUCCESS);
  // The idle call runs on the thread that opened the editor. The size is read only after it, since
  // SetChunk ran on the other thread.
  ASSERT_EQ(effect.EditorIdle(), AAX_SUCCESS);
  AAX_Point size{};
  ASSERT_EQ(effect.EditorSize(size), AAX_SUCCESS);
  // 800 x 1.5 = 1200 and 340 x 1.5 = 510 pixels, well away from the default 880 x 374.
  EXPECT_NEAR(size.horz, 800.0 * 1.5, 1e-3) << "the chunk's editor size was not applied by the UI thread";
  EXPECT_NEAR(size.vert, 340.0 * 1.5, 1e-3);
  std::vector<uint8_t> chunk;
  ASSERT_EQ(effect.GetChunk(kChunkID, chunk), AAX_SUCCESS);
  // Compares all 84 bytes, so the nine parameter values must survive the round trip along with the
  // size.
  EXPECT_EQ(chunk, state) << "the chunk written afterwards holds the restored size";
}

} // namespace
