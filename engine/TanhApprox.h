#pragma once

// Rational approximation of tanh: x (x^2 + 27) / (9 x^2 + 27) on [-3, 3] and
// +-1 outside. Continuous (the formula gives exactly +-1 at |x| = 3) and odd;
// differs from tanh by at most about 0.0235, near |x| = 1.57. Used for the
// op-amp's output saturation and the transformer core's magnetization curve.
inline double TanhApprox(double x) noexcept
{
  if (x < -3.0)
    return -1.0;
  if (x > 3.0)
    return 1.0;
  const double x2 = x * x;
  return x * (x2 + 27.0) / (9.0 * x2 + 27.0);
}
