#pragma once
// Flushes denormal floating-point results and inputs to zero for its lifetime
// (or, in kKeepDenormals mode, makes sure they are kept, whatever the caller
// set) and restores the caller's floating-point mode afterwards.
//
// On x86-64 it sets or clears the SSE control register's flush-to-zero
// (bit 15) and denormals-are-zero (bit 6) flags; elsewhere it does nothing.
// Audio thread: two register accesses, no system call.

#if defined(__SSE2__) || defined(_M_X64)
#include <pmmintrin.h>
#include <xmmintrin.h>
#define MORVANE_HAVE_MXCSR 1
#endif

namespace iplug {

class ScopedDenormalFlush final
{
public:
  enum Mode
  {
    kFlushDenormals, // for arithmetic that must not slow down on tiny values
    kKeepDenormals   // for conversions that must keep every value exactly
  };

  explicit ScopedDenormalFlush(Mode mode = kFlushDenormals) noexcept
  {
#ifdef MORVANE_HAVE_MXCSR
    constexpr unsigned int kFlags = _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON;
    mSaved = _mm_getcsr();
    _mm_setcsr(mode == kFlushDenormals ? (mSaved | kFlags) : (mSaved & ~kFlags));
#else
    (void)mode;
#endif
  }

  ~ScopedDenormalFlush()
  {
#ifdef MORVANE_HAVE_MXCSR
    _mm_setcsr(mSaved);
#endif
  }

  ScopedDenormalFlush(const ScopedDenormalFlush&) = delete;
  ScopedDenormalFlush& operator=(const ScopedDenormalFlush&) = delete;
  ScopedDenormalFlush(ScopedDenormalFlush&&) = delete;
  ScopedDenormalFlush& operator=(ScopedDenormalFlush&&) = delete;

private:
#ifdef MORVANE_HAVE_MXCSR
  unsigned int mSaved = 0;
#endif
};

} // namespace iplug
