#pragma once

#include "CircuitElement.h"
#include "StampTarget.h"

#include <cmath>

// Shockley diode I = Is (exp(Vd / (n Vt)) - 1), linearized at the Newton
// iterate Vd = mNewtonState1 as a companion conductance G in parallel with a
// current source Ieq: I(anode -> cathode) ~ G (V(a) - V(c)) + Ieq.
struct DiodeCompanion
{
  double mConductance = 0.0;  // G, S; at least 1e-9
  double mCurrent = 0.0;      // Ieq, A
};

DiodeCompanion LinearizeDiode(const CircuitElement& diode) noexcept;

// Stamps the companion of `diode` into one Newton iteration's system.
void StampDiode(const CircuitElement& diode, const StampTarget& system) noexcept;

// Moves the iterate towards the new solution: clamped to +-1.2 V, then at most
// 0.15 V per iteration. Returns the magnitude of the change, V.
// Inline: it sits on every Newton iteration's dependency chain.
inline double UpdateDiode(CircuitElement& diode, const double* solution) noexcept
{
  const double previous = diode.mNewtonState1;
  double v = NodeVoltage(solution, diode.mNode1) - NodeVoltage(solution, diode.mNode2);
  if (v > 1.2)
    v = 1.2;
  else if (v < -1.2)
    v = -1.2;
  const double d = v - previous;
  if (std::fabs(d) > 0.15)
    v = d > 0.0 ? previous + 0.15 : previous - 0.15;
  diode.mNewtonState1 = v;
  return std::fabs(v - previous);
}
