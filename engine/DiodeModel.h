#pragma once

#include "CircuitElement.h"
#include "StampTarget.h"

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
double UpdateDiode(CircuitElement& diode, const double* solution) noexcept;
