#pragma once

#include "CircuitElement.h"
#include "StampTarget.h"

// Op-amp with a soft output limit: Vout = Vsat tanh(A vin / Vsat),
// vin = V(+) - V(-), linearized at the iterate vin = mNewtonState1 as the
// branch row Vout - Aeff vin = c. The output current is the branch unknown
// mBranchRow1, entering the output node as a voltage source's current does.
// Terminals: mNode1 non-inverting, mNode2 inverting, mNode3 output.
// An output limit of zero (or NaN) counts as 1e-6 V; a negative limit acts
// exactly like its magnitude, since TanhApprox is odd.
struct OpAmpCompanion
{
  double mSaturation = 0.0;    // w = TanhApprox(A vin / Vsat), -1..1
  double mEffectiveGain = 0.0; // Aeff = (1 - w^2) A, at least 0.001
  double mOffset = 0.0;        // c = w Vsat - Aeff vin, V
};

OpAmpCompanion LinearizeOpAmp(const CircuitElement& opAmp) noexcept;

void StampOpAmp(const CircuitElement& opAmp, const StampTarget& system) noexcept;

// vin from the solution, no clamp or limit. Returns the change, V; an
// infinite difference leaves the state and reports an infinite change.
double UpdateOpAmp(CircuitElement& opAmp, const double* solution) noexcept;
