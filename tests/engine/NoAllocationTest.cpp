// Proves that the audio-path operations of the engine never allocate: the
// global allocation functions of this test program are replaced by counting
// ones, armed only around the calls under test.

#include "CompressorChannel.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

namespace
{
// Both atomics are constant-initialized, so they are ready for allocations made before main.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

// A size of 0 asks for one byte because malloc(0) may return null, which would be taken for a
// failure. Counting comes first, so a failed attempt is counted too.
void* CountedAllocate(std::size_t size)
{
  if (gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr)
    throw std::bad_alloc();
  return p;
}

// Counts allocations made between construction and destruction.
class AllocationWindow final
{
public:
  AllocationWindow()
  {
    // The count is cleared before counting starts. Windows share these globals and must not
    // overlap: an inner one would reset the outer count and, on closing, stop it.
    gAllocations.store(0);
    gCounting.store(true);
  }
  ~AllocationWindow() { gCounting.store(false); }
  AllocationWindow(const AllocationWindow&) = delete;
  AllocationWindow& operator=(const AllocationWindow&) = delete;
  long Count() const { return gAllocations.load(); }
};

// A new time step, as the channel sets it: the next Step rebuilds the matrix.
void UseSampleRate(CircuitSolver& s, double rateHz)
{
  s.mTimeStep = 1.0 / rateHz;
  s.mCompanionRate = rateHz;
  s.mMatrixDirty = true;
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
// Does not go through CountedAllocate, since an exception leaving a noexcept function would end
// the program; failure is reported as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  if (gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
  // The call below does the counting, so an array request counts once.
  return operator new(size, tag);
}
// Memory from the replaced operators comes from malloc, so the matching deletes must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(NoAllocation, CountingIsLive)
{
  // Without this check, a counter that never ran would let the zero-allocation tests pass.
  AllocationWindow window;
  // A direct call: unlike a new-expression it cannot be elided.
  void* probe = ::operator new(16);
  ::operator delete(probe);
  EXPECT_EQ(window.Count(), 1) << "the replaced operator new must see allocations";
}

TEST(NoAllocation, ChannelAudioPathAllocatesNothing)
{
  CompressorChannel channel;  // allocation happens here, before the window
  long allocations = 0;
  double sink = 0.0;
  {
    AllocationWindow window;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int64_t i = 0; i < 4000; ++i)
    {
      channel.SetParameters(-30.0 + static_cast<double>(i % 7), static_cast<int32_t>(i % 6), 1.0,
                            i % 2 ? 100.0 : std::numeric_limits<double>::infinity(), 6.0,
                            80.0, 90.0);
      // A single NaN or infinite output would keep the sum non-finite, so one check after the loop
      // covers all 4000 samples.
      sink += channel.ProcessSample(i == 1500 ? nan : Triangle44(i) * 2.0);
      if (i == 2000)
        channel.SetSampleRate(96000.0);  // marks the matrix dirty: rebuilt inside Step
      if (i == 3000)
        channel.SetSampleRate(22050.0);
    }
    // Read while the window is open but asserted after it closes, so allocations by the test
    // framework stay out of the count.
    allocations = window.Count();
  }
  EXPECT_EQ(allocations, 0) << "SetParameters, ProcessSample or SetSampleRate allocated";
  EXPECT_TRUE(std::isfinite(sink)) << "processing produced a non-finite output";
}

// Both channels in lockstep, through rate changes (the static rebuild plans
// the structured step again) and samples that make a lane leave the plan.
TEST(NoAllocation, LockstepPairAllocatesNothing)
{
  CompressorChannel left;
  CompressorChannel right;
  long allocations = 0;
  double sink = 0.0;
  {
    AllocationWindow window;
    for (int64_t i = 0; i < 4000; ++i)
    {
      left.SetParameters(-30.0, 3, 1.0, 100.0, 6.0, 80.0, 90.0);
      right.SetParameters(-12.0, 1, 10.0, 400.0, 0.0, 0.0, 100.0);
      double outLeft = 0.0;
      double outRight = 0.0;
      CompressorChannel::ProcessSamplePair(left, right, Triangle44(i) * 2.0,
                                           i % 500 == 0 ? 1e308 : Triangle44(i + 7), outLeft,
                                           outRight);
      sink += outLeft + outRight;
      if (i == 1000)
        left.SetSampleRate(192000.0);  // another pivot order on one side
      if (i == 2000)
        right.SetSampleRate(96000.0);
    }
    allocations = window.Count();
  }
  EXPECT_EQ(allocations, 0) << "ProcessSamplePair allocated";
  EXPECT_TRUE(std::isfinite(sink));
}

// A netlist the written-out plans do not cover: the structured step records
// its plans while stepping, into storage sized by Finalize.
TEST(NoAllocation, RecordingStructuredPlansAllocatesNothing)
{
  CircuitSolver s;
  s.mNodeCount = 5;
  s.AddVoltageSource(1, 0.0);
  s.mElements.back().mDrivenByInput = true;
  s.AddResistor(1, 2, 1000.0);
  s.AddDiode(2, 3, 1e-12, 1.5);
  s.AddCapacitor(3, 0, 1e-6);
  s.AddDiode(3, 4, 1e-12, 1.5);
  s.AddResistor(4, 5, 10.0);
  s.AddDiode(0, 5, 1e-12, 1.5);
  s.AddResistor(5, 0, 100.0);
  s.Finalize();
  long allocations = 0;
  {
    AllocationWindow window;
    for (int64_t i = 0; i < 2000; ++i)
    {
      s.Step(Triangle44(i) * 8.0, 5);
      if (i == 1000)
        UseSampleRate(s, 96000.0);
    }
    allocations = window.Count();
  }
  EXPECT_EQ(allocations, 0) << "the structured step allocated while recording its plans";
}

TEST(NoAllocation, StepWithEveryElementKindAllocatesNothing)
{
  CircuitSolver s;
  s.mNodeCount = 9;
  s.AddVoltageSource(1, 0.0);
  s.mElements.back().mDrivenByInput = true;
  s.AddResistor(1, 2, 1000.0);
  s.AddCapacitor(2, 0, 1e-6);
  s.AddInductor(2, 3, 0.1);
  s.AddDiode(3, 0, 1e-12, 1.5);
  s.AddNPN(4, 3, 0);
  s.AddPNP(5, 3, 9);
  s.AddJFET(6, 3, 0);
  s.AddTriode(7, 3, 0);
  s.AddOpAmp(0, 3, 8);
  s.AddTransformer(8, 0, 9, 0);
  s.AddResistor(9, 0, 1000.0);
  s.AddVoltageSource(4, 12.0);
  s.Finalize();
  long allocations = 0;
  {
    AllocationWindow window;
    for (int64_t i = 0; i < 500; ++i)
    {
      s.Step(Triangle44(i), 8);
      s.SetElementValue(1, 900.0 + static_cast<double>(i % 3));
      if (i == 250)
        UseSampleRate(s, 96000.0);
    }
    allocations = window.Count();
  }
  EXPECT_EQ(allocations, 0) << "Step, SetElementValue or the rebuild allocated";
}
