// The editor of Morvane.aaxplugin opened off screen by the test host through
// the module's GUI object (creation procedure 1).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "EffectHost.h"
#include "LoadedAAXModule.h"

namespace {

using Editor = LoadedAAXModule;

TEST_F(Editor, OpensOffScreenAndItsSizeGoesIntoTheChunk)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  EffectHost effect(Effect(), AAX_eStemFormat_Stereo, 44100.0f);
  ASSERT_EQ(effect.Initialize(), AAX_SUCCESS);
  const AAX_Result opened = effect.OpenEditor();
  if (opened != AAX_SUCCESS)
    GTEST_SKIP() << "no off-screen graphics in this build";
  AAX_Point size{};
  ASSERT_EQ(effect.EditorSize(size), AAX_SUCCESS);
  EXPECT_NEAR(size.horz, 734.0 * 1.2, 1e-3);
  EXPECT_NEAR(size.vert, 312.0 * 1.2, 1e-3);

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
  ASSERT_EQ(chunk.size(), 84u);
  int32_t width = 0, height = 0;
  float scale = 0.0f;
  std::memcpy(&width, chunk.data(), 4);
  std::memcpy(&height, chunk.data() + 4, 4);
  std::memcpy(&scale, chunk.data() + 8, 4);
  EXPECT_EQ(width, 734);
  EXPECT_EQ(height, 312);
  EXPECT_EQ(scale, 1.2f);

  effect.CloseEditor();
  EXPECT_FALSE(effect.EditorOpen());
  // Reopening works and comes back at the remembered size.
  ASSERT_EQ(effect.OpenEditor(), AAX_SUCCESS);
  ASSERT_EQ(effect.EditorSize(size), AAX_SUCCESS);
  EXPECT_NEAR(size.horz, 734.0 * 1.2, 1e-3);
}

} // namespace
