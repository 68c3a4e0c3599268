// Concurrency stress for the thread sanitizer build: an audio thread
// processing while other threads change parameters, save and restore state,
// and open and close the editor with the meter bound. Fixed amounts of work,
// no timing: the audio thread keeps processing until it has done its blocks
// and every other thread has done its share, however the scheduler runs them.

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MorvaneTestSupport.h"

TEST(MorvaneThreads, AudioParametersStateAndEditorConcurrently)
{
  auto plugin = MakeMorvane();
  plugin->SetBlockSize(128);
  plugin->ResetChannels();
  std::atomic<bool> audioDone{false};
  std::atomic<long> editorCycles{0};
  std::atomic<long> hostChanges{0};
  std::atomic<long> stateRoundTrips{0};
  const auto othersDone = [&] {
    return editorCycles.load() >= 20 && hostChanges.load() >= 200 && stateRoundTrips.load() >= 20;
  };

  std::thread audio([&] {
    StereoBlock block(128);
    for (int b = 0; b < 80 || !othersDone(); ++b)
    {
      for (int i = 0; i < block.Frames(); ++i)
      {
        block.inL[static_cast<size_t>(i)] = 0.6 * std::sin(0.03 * (b * 128 + i));
        block.inR[static_cast<size_t>(i)] = 0.4 * std::sin(0.05 * (b * 128 + i));
      }
      block.Process(*plugin);
    }
    audioDone.store(true);
  });

  std::thread host([&] {
    int k = 0;
    while (!audioDone.load())
    {
      const int index = k % 9;
      iplug::IParam* p = plugin->GetParam(index);
      p->SetNormalized(static_cast<double>(k % 7) / 6.0);
      plugin->OnParamChange(index, iplug::kHost);
      ++k;
      hostChanges.fetch_add(1);
    }
  });

  std::thread state([&] {
    while (!audioDone.load())
    {
      iplug::IByteChunk chunk;
      plugin->WriteStateChunk(chunk);
      plugin->ReadStateChunk(chunk, 0);
      stateRoundTrips.fetch_add(1);
    }
  });

  std::thread editor([&] {
    double meter = 0.0;
    int w = 0, h = 0;
    float s = 0.f;
    while (!audioDone.load())
    {
      plugin->NoteEditorOpened(734, 312, 1.2f);
      for (int i = 0; i < 20; ++i)
      {
        plugin->TakePublishedValue(kMeter, meter);
        plugin->TakePendingResize(w, h, s);
        plugin->SendParameterValueFromUI(kGain, 0.05 * i);
      }
      plugin->NoteEditorResized(734, 312, 1.5f);
      plugin->NoteEditorClosed(734, 312, 1.5f);
      editorCycles.fetch_add(1);
    }
  });

  audio.join();
  host.join();
  state.join();
  editor.join();

  EXPECT_GE(editorCycles.load(), 20);
  for (int i = 0; i < plugin->NParams(); ++i)
  {
    const iplug::IParam* p = plugin->GetParam(i);
    EXPECT_GE(p->Value(), p->GetMin()) << "parameter " << i;
    EXPECT_LE(p->Value(), p->GetMax()) << "parameter " << i;
  }
  EXPECT_TRUE(std::isfinite(plugin->MeterValue()));
}
