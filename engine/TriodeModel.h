#pragma once

#include "CircuitElement.h"
#include "StampTarget.h"

// Vacuum triode (Koren-style): E1 = (Vpk / mu) ln(1 + exp(mu Vgk + offset)),
// plate current Ip = E1^Ex / kG1, limited to 0..10 A; the grid draws no
// current. Linearized at the iterates Vgk = mNewtonState1 and
// Vpk = mNewtonState2. Terminals: mNode1 plate, mNode2 grid, mNode3 cathode.
struct TriodeCompanion
{
  double mSoftPlus = 0.0; // ln(1 + e^h), V
  double mSlope = 0.0;    // e^h / (1 + e^h)
  double mE1 = 0.0;       // V, at least 1e-12
  double mExponent = 0.0; // the power applied to E1 (exactly 1.4 near 1.4)
  double mIp = 0.0;       // plate current, A, 0..10
  double mGm = 0.0;       // dIp/dVgk, S, at least 1e-10
  double mGp = 0.0;       // dIp/dVpk, S, at least 1e-10
  double mIpEq = 0.0;     // plate companion current, A
};

// Floors: mu >= 1, Ex >= 1, kG1 >= 1e-12.
TriodeCompanion LinearizeTriode(const CircuitElement& triode) noexcept;

void StampTriode(const CircuitElement& triode, const StampTarget& system) noexcept;

// Vgk clamped to -15..5 V, Vpk to 0.01..500 V, no step limit. Returns the
// larger change, V.
double UpdateTriode(CircuitElement& triode, const double* solution) noexcept;
