#pragma once

#include <algorithm>
#include <cmath>

namespace iplug {

// An axis-aligned rectangle (left, top, right, bottom). Editor geometry is
// kept in units (the unscaled layout); the renderer uses the same type in
// pixels. Right and bottom are exclusive.
struct IRECT
{
  float L = 0.f;
  float T = 0.f;
  float R = 0.f;
  float B = 0.f;

  IRECT() = default;
  IRECT(float l, float t, float r, float b) : L(l), T(t), R(r), B(b) {}

  float W() const { return R - L; }
  float H() const { return B - T; }
  float MW() const { return 0.5f * (L + R); }
  float MH() const { return 0.5f * (T + B); }
  bool Empty() const { return !(R > L) || !(B > T); }

  bool Contains(float x, float y) const { return x >= L && x < R && y >= T && y < B; }
  bool Intersects(const IRECT& o) const { return L < o.R && o.L < R && T < o.B && o.T < B; }

  IRECT Intersect(const IRECT& o) const
  {
    IRECT r(std::max(L, o.L), std::max(T, o.T), std::min(R, o.R), std::min(B, o.B));
    return r.Empty() ? IRECT() : r;
  }

  IRECT Union(const IRECT& o) const
  {
    if (Empty())
      return o;
    if (o.Empty())
      return *this;
    return IRECT(std::min(L, o.L), std::min(T, o.T), std::max(R, o.R), std::max(B, o.B));
  }

  IRECT GetScaled(float s) const { return IRECT(L * s, T * s, R * s, B * s); }

  // Smallest rectangle on whole numbers that holds this one. Edges within
  // 1/1000 of a whole number count as on it, so that float rounding of a
  // scaled edge (705 x 1.2 = 846.00006) adds no sliver of a pixel.
  IRECT GetPixelAligned() const
  {
    constexpr float e = 1e-3f;
    return IRECT(std::floor(L + e), std::floor(T + e), std::ceil(R - e), std::ceil(B - e));
  }

  bool operator==(const IRECT& o) const { return L == o.L && T == o.T && R == o.R && B == o.B; }
  bool operator!=(const IRECT& o) const { return !(*this == o); }
};

} // namespace iplug
