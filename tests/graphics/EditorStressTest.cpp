// Opening and closing the editor over and over while another thread
// processes audio and publishes the meter. Run under ASan for leaks and
// under TSan for races between the audio thread and the editor.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "EditorTestSupport.h"

using namespace iplug;

TEST(EditorStress, OpenAndClose100TimesWhileAudioRuns)
{
  auto plugin = editortest::MakePlugin();
  plugin->SetSampleRate(44100.0);
  plugin->SetBlockSize(64);
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};

  std::thread audio([&] {
    std::vector<double> inL(64, 0.25), inR(64, -0.25), outL(64), outR(64);
    double* in[2] = {inL.data(), inR.data()};
    double* out[2] = {outL.data(), outR.data()};
    while (!stop.load(std::memory_order_relaxed))
    {
      plugin->ProcessBuffers(in, 2, out, 2, 64);
      blocks.fetch_add(1, std::memory_order_relaxed);
    }
  });

  for (int i = 0; i < 100; ++i)
  {
    IGraphics& g = editortest::OpenOffscreen(*plugin);
    // What the frame timer does with the audio thread's values; drawing
    // (which decodes the artwork) only now and then, to keep the test short.
    for (int frame = 0; frame < 3; ++frame)
      plugin->DrainPublishedValues(g);
    if (i % 25 == 0)
      g.OnFrameTimer();
    plugin->CloseWindow();
    ASSERT_EQ(plugin->GetUI(), nullptr);
  }
  stop.store(true);
  audio.join();
  EXPECT_GT(blocks.load(), 0) << "audio ran during the openings";
}
