#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#if !defined(MORVANE_LANES_PORTABLE) && \
    (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#include <emmintrin.h>
#define MORVANE_LANES_SSE2 1
#endif

// Two doubles processed alike, for running two circuit solves in lockstep:
// each lane's arithmetic is the scalar IEEE operation (SSE2 on x86-64, plain
// doubles elsewhere), so either lane gives the scalar result bit for bit.
// A Mask holds one all-ones or all-zeros flag per lane; comparisons follow
// C++'s (== and > are false with a NaN operand, != is true).
// Memory holds a pair as two adjacent doubles, lane 0 first. Defining
// MORVANE_LANES_PORTABLE selects the plain version on any target.

#if defined(MORVANE_LANES_SSE2)
struct Lanes
{
  __m128d mV;
};
struct Mask
{
  __m128d mV;
};

inline Lanes Load(const double* p) noexcept { return {_mm_loadu_pd(p)}; }
inline void Store(double* p, Lanes a) noexcept { _mm_storeu_pd(p, a.mV); }
inline Lanes Splat(double v) noexcept { return {_mm_set1_pd(v)}; }
inline Lanes Pair(double lane0, double lane1) noexcept { return {_mm_set_pd(lane1, lane0)}; }
inline Lanes Add(Lanes a, Lanes b) noexcept { return {_mm_add_pd(a.mV, b.mV)}; }
inline Lanes Sub(Lanes a, Lanes b) noexcept { return {_mm_sub_pd(a.mV, b.mV)}; }
inline Lanes Mul(Lanes a, Lanes b) noexcept { return {_mm_mul_pd(a.mV, b.mV)}; }
inline Lanes Div(Lanes a, Lanes b) noexcept { return {_mm_div_pd(a.mV, b.mV)}; }
inline Lanes Abs(Lanes a) noexcept { return {_mm_andnot_pd(_mm_set1_pd(-0.0), a.mV)}; }
inline Mask Greater(Lanes a, Lanes b) noexcept { return {_mm_cmpgt_pd(a.mV, b.mV)}; }
inline Mask Less(Lanes a, Lanes b) noexcept { return {_mm_cmplt_pd(a.mV, b.mV)}; }
inline Mask LessEqual(Lanes a, Lanes b) noexcept { return {_mm_cmple_pd(a.mV, b.mV)}; }
inline Mask Equal(Lanes a, Lanes b) noexcept { return {_mm_cmpeq_pd(a.mV, b.mV)}; }
inline Mask NotEqual(Lanes a, Lanes b) noexcept { return {_mm_cmpneq_pd(a.mV, b.mV)}; }
inline Mask Or(Mask a, Mask b) noexcept { return {_mm_or_pd(a.mV, b.mV)}; }
inline Mask And(Mask a, Mask b) noexcept { return {_mm_and_pd(a.mV, b.mV)}; }
inline Mask AndNot(Mask a, Mask b) noexcept { return {_mm_andnot_pd(a.mV, b.mV)}; }  // ~a & b
inline Mask AllLanes() noexcept { return {_mm_castsi128_pd(_mm_set1_epi32(-1))}; }
inline Mask NoLanes() noexcept { return {_mm_setzero_pd()}; }
// Lane by lane: where m is set a, otherwise b.
inline Lanes Select(Mask m, Lanes a, Lanes b) noexcept
{
  return {_mm_or_pd(_mm_and_pd(m.mV, a.mV), _mm_andnot_pd(m.mV, b.mV))};
}
// Bit l set where lane l of m is set.
inline int32_t LaneBits(Mask m) noexcept { return _mm_movemask_pd(m.mV); }
// Each lane truncated towards zero to an int32_t (static_cast<int32_t>; the
// lanes must be in its range) into lane0 and lane1; returns those whole
// numbers as doubles.
inline Lanes Truncate(Lanes a, int32_t& lane0, int32_t& lane1) noexcept
{
  const __m128i whole = _mm_cvttpd_epi32(a.mV);
  lane0 = _mm_cvtsi128_si32(whole);
  lane1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 1));
  return {_mm_cvtepi32_pd(whole)};
}
#else
struct Lanes
{
  double mV[2];
};
struct Mask
{
  bool mV[2];
};

inline Lanes Load(const double* p) noexcept { return {{p[0], p[1]}}; }
inline void Store(double* p, Lanes a) noexcept
{
  p[0] = a.mV[0];
  p[1] = a.mV[1];
}
inline Lanes Splat(double v) noexcept { return {{v, v}}; }
inline Lanes Pair(double lane0, double lane1) noexcept { return {{lane0, lane1}}; }
inline Lanes Add(Lanes a, Lanes b) noexcept { return {{a.mV[0] + b.mV[0], a.mV[1] + b.mV[1]}}; }
inline Lanes Sub(Lanes a, Lanes b) noexcept { return {{a.mV[0] - b.mV[0], a.mV[1] - b.mV[1]}}; }
inline Lanes Mul(Lanes a, Lanes b) noexcept { return {{a.mV[0] * b.mV[0], a.mV[1] * b.mV[1]}}; }
inline Lanes Div(Lanes a, Lanes b) noexcept { return {{a.mV[0] / b.mV[0], a.mV[1] / b.mV[1]}}; }
inline Lanes Abs(Lanes a) noexcept { return {{std::fabs(a.mV[0]), std::fabs(a.mV[1])}}; }
inline Mask Greater(Lanes a, Lanes b) noexcept { return {{a.mV[0] > b.mV[0], a.mV[1] > b.mV[1]}}; }
inline Mask Less(Lanes a, Lanes b) noexcept { return {{a.mV[0] < b.mV[0], a.mV[1] < b.mV[1]}}; }
inline Mask LessEqual(Lanes a, Lanes b) noexcept { return {{a.mV[0] <= b.mV[0], a.mV[1] <= b.mV[1]}}; }
inline Mask Equal(Lanes a, Lanes b) noexcept { return {{a.mV[0] == b.mV[0], a.mV[1] == b.mV[1]}}; }
inline Mask NotEqual(Lanes a, Lanes b) noexcept { return {{a.mV[0] != b.mV[0], a.mV[1] != b.mV[1]}}; }
inline Mask Or(Mask a, Mask b) noexcept { return {{a.mV[0] || b.mV[0], a.mV[1] || b.mV[1]}}; }
inline Mask And(Mask a, Mask b) noexcept { return {{a.mV[0] && b.mV[0], a.mV[1] && b.mV[1]}}; }
inline Mask AndNot(Mask a, Mask b) noexcept { return {{!a.mV[0] && b.mV[0], !a.mV[1] && b.mV[1]}}; }
inline Mask AllLanes() noexcept { return {{true, true}}; }
inline Mask NoLanes() noexcept { return {{false, false}}; }
inline Lanes Select(Mask m, Lanes a, Lanes b) noexcept
{
  return {{m.mV[0] ? a.mV[0] : b.mV[0], m.mV[1] ? a.mV[1] : b.mV[1]}};
}
inline int32_t LaneBits(Mask m) noexcept { return (m.mV[0] ? 1 : 0) | (m.mV[1] ? 2 : 0); }
inline Lanes Truncate(Lanes a, int32_t& lane0, int32_t& lane1) noexcept
{
  lane0 = static_cast<int32_t>(a.mV[0]);
  lane1 = static_cast<int32_t>(a.mV[1]);
  return {{static_cast<double>(lane0), static_cast<double>(lane1)}};
}
#endif

// Lanes holding a finite value.
inline Mask Finite(Lanes a) noexcept
{
  return LessEqual(Abs(a), Splat(std::numeric_limits<double>::max()));
}
