/*
 * Checks the memory and locking behaviour of the plug-in object: block processing without
 * allocation or locks, clean failure of creation, creation one at a time, and full release on
 * destruction. The tests take counter values from alloc_hooks before an action and compare them
 * afterwards. Those counts belong to the calling thread, so the measured work has to run on the
 * thread that reads them. Only the live-block count spans threads, which is why helper threads are
 * joined before it is read again.
 */
#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationHooks.h"
#include "MorvaneTestSupport.h"

TEST(MorvaneRealTime, ProcessingNeitherAllocatesNorLocks)
{
  auto plugin = MakeMorvane();
  plugin->SetSampleRate(48000.0);
  plugin->SetBlockSize(256);
  plugin->ResetChannels();
  plugin->NoteEditorOpened(734, 312, 1.2f); // the hand-off runs too

  // The buffers are allocated before the counters are read, so they don't count against
  // processing.
  std::vector<double> dl(600), dr(600), ol(600), orr(600);
  std::vector<float> fl(600), fr(600), gl(600), gr(600);
  for (size_t i = 0; i < dl.size(); ++i)
  {
    dl[i] = 0.7 * std::sin(0.01 * static_cast<double>(i));
    // Exact antiphase makes the sum of the double channels 0, the infinite case of the two
    // program-dependent release steps. The float pair has half the level on the right, so its sum
    // is mostly not 0.
    dr[i] = -dl[i];
    fl[i] = static_cast<float>(dl[i]);
    fr[i] = static_cast<float>(dr[i]) * 0.5f;
  }
  double* din[2] = {dl.data(), dr.data()};
  double* dout[2] = {ol.data(), orr.data()};
  float* fin[2] = {fl.data(), fr.data()};
  float* fout[2] = {gl.data(), gr.data()};
  // The same buffer serves as input and output, so in-place processing is covered.
  float* mono[1] = {fl.data()};

  if (alloc_hooks::MutexLocksObservable())
  {
    // Shows first that the counter sees std::mutex; otherwise an unchanged count at the end would
    // prove nothing.
    std::mutex probe;
    const long locks = alloc_hooks::ThreadMutexLocks();
    {
      std::lock_guard<std::mutex> hold(probe);
    }
    ASSERT_EQ(alloc_hooks::ThreadMutexLocks(), locks + 1) << "the lock counter does not see std::mutex";
  }
  const long allocationsBefore = alloc_hooks::ThreadAllocations();
  const long locksBefore = alloc_hooks::ThreadMutexLocks();
  for (int release = 0; release < 6; ++release)
  {
    plugin->GetParam(kRelease)->Set(release);
    plugin->OnParamChange(kRelease, iplug::kHost);
    plugin->ProcessBuffers(din, 2, dout, 2, 600);     // sliced: 600 > 256
    plugin->ProcessBuffers(fin, 2, fout, 2, 600);
    plugin->ProcessBuffers(mono, 1, mono, 1, 100);
    // The type is spelled out because it can't be deduced from nullptr.
    plugin->ProcessBuffers<double>(nullptr, 0, nullptr, 0, 0);
    // Takes effect from the next round: the call with true after rounds 1, 3 and 5 precedes rounds
    // 2 and 4 and the final block.
    plugin->SetBypassed(release % 2 == 1);
  }
  plugin->GetParam(kBypass)->Set(0);
  plugin->OnParamChange(kBypass);
  plugin->ProcessBuffers(din, 2, dout, 2, 600);
  EXPECT_EQ(alloc_hooks::ThreadAllocations(), allocationsBefore) << "block processing allocated memory";
  if (alloc_hooks::MutexLocksObservable())
  {
    EXPECT_EQ(alloc_hooks::ThreadMutexLocks(), locksBefore) << "block processing took a lock";
  }
  plugin->NoteEditorClosed(734, 312, 1.2f);
}

// Fails the first, second and each later allocation of a creation in turn, up to the counted
// number, and checks that the exception gets out and the live-block count returns to its old
// value.
TEST(MorvaneCreation, AllocationFailureAtEveryPointLeavesNothingBehind)
{
  // Count the allocations of one complete creation.
  long count = 0;
  {
    const long before = alloc_hooks::ThreadAllocations();
    auto plugin = MakeMorvane();
    count = alloc_hooks::ThreadAllocations() - before;
  }
  ASSERT_GT(count, 3);
  for (long n = 1; n <= count; ++n)
  {
    const long liveBefore = alloc_hooks::LiveBlocks();
    alloc_hooks::FailNthAllocation(n);
    bool threw = false;
    try
    {
      MakeMorvane();
    }
    catch (const std::bad_alloc&)
    {
      threw = true;
    }
    // Disarms the countdown in case the creation finished without reaching it, so that the checks
    // below don't run into the failure.
    alloc_hooks::FailNthAllocation(0);
    ASSERT_TRUE(threw) << "failing allocation " << n << " of " << count << " must reach the caller";
    ASSERT_EQ(alloc_hooks::LiveBlocks(), liveBefore)
      << "failing allocation " << n << " of " << count << " leaked the partly built object";
    // The lock is free again: another thread can create (a held lock would hang here).
    if (n == 1 || n == count || n % 16 == 0)
    {
      bool created = false;
      // The countdown is per thread, so this creation runs without a planned failure. The sampling
      // at the first, last and every 16th step limits the number of threads.
      std::thread other([&] { created = MakeMorvane() != nullptr; });
      other.join();
      ASSERT_TRUE(created) << "creation after failure " << n;
    }
  }
  auto plugin = MakeMorvane();
  EXPECT_EQ(plugin->AttackIndex(), 2) << "a creation after the failures is complete";
}

TEST(MorvaneCreation, ConcurrentCreationsRunOneAfterTheOther)
{
  constexpr int kThreads = 4;
  alloc_hooks::ClearRecord();
  // Sized before the threads start, so each thread writes only its own element and the vector
  // never moves.
  std::vector<std::unique_ptr<Morvane>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
  {
    threads.emplace_back([t, &made] {
      // The mark covers just the creation, so the record holds no allocations from starting the
      // thread or storing the result.
      alloc_hooks::RecordAllocationsAs(t);
      std::unique_ptr<Morvane> plugin = MakeMorvane();
      alloc_hooks::RecordAllocationsAs(-1);
      made[static_cast<size_t>(t)] = std::move(plugin);
    });
  }
  for (std::thread& th : threads)
    th.join();

  // Each creation's allocations, from the object itself to the last one of
  // its constructor, form one unbroken run: no two constructions overlapped.
  const int* owners = alloc_hooks::RecordedOwners();
  const long n = alloc_hooks::RecordedCount();
  ASSERT_GT(n, kThreads);
  // Collapses neighbouring equal ids. 2 2 0 0 1 3 gives four runs, while 2 0 2 1 3 gives five and
  // shows an overlap.
  std::vector<int> runs;
  for (long i = 0; i < n; ++i)
    if (i == 0 || owners[i] != owners[i - 1])
      runs.push_back(owners[i]);
  EXPECT_EQ(static_cast<int>(runs.size()), kThreads) << "allocations of two constructions interleaved";
  // Four runs could still miss a thread if another one had two, so the ids must also be distinct.
  std::sort(runs.begin(), runs.end());
  EXPECT_EQ(std::unique(runs.begin(), runs.end()) - runs.begin(), kThreads);

  for (int t = 0; t < kThreads; ++t)
  {
    ASSERT_NE(made[static_cast<size_t>(t)], nullptr);
    EXPECT_EQ(made[static_cast<size_t>(t)]->NParams(), 9);
    EXPECT_EQ(made[static_cast<size_t>(t)]->ChannelL().mSampleRate, 44100.0);
  }
  made[0]->GetParam(kMix)->Set(10);
  made[0]->OnParamChange(kMix);
  EXPECT_EQ(made[1]->MixPercent(), 100.0) << "objects created together must be independent";
}

TEST(MorvaneCreation, DestructionFreesEverythingWithoutALock)
{
  const long liveBefore = alloc_hooks::LiveBlocks();
  auto plugin = MakeMorvane();
  ASSERT_GT(alloc_hooks::LiveBlocks(), liveBefore);
  // Read after creation, so that only locks taken by the destruction count.
  const long locksBefore = alloc_hooks::ThreadMutexLocks();
  plugin.reset();
  EXPECT_EQ(alloc_hooks::LiveBlocks(), liveBefore) << "destroying a fresh object must free all it allocated";
  if (alloc_hooks::MutexLocksObservable())
  {
    EXPECT_EQ(alloc_hooks::ThreadMutexLocks(), locksBefore) << "destruction took a lock";
  }
}
