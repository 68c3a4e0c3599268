#pragma once

#include "CircuitElement.h"
#include "StampTarget.h"

// Bipolar transistor, forward-only Ebers-Moll: collector current
// Ic = Is (exp(Vbe / Vt) - 1), base current Ic / beta, linearized at the
// Newton iterates (Vbe, Vce) of an NPN, or (Veb, Vec) of a PNP. A 1e-8 S
// collector-emitter conductance keeps the collector from floating; its
// current at the linearization point is taken back out of IcEq.
// Terminals: mNode1 collector, mNode2 base, mNode3 emitter.
struct BjtCompanion
{
  double mIc = 0.0;   // collector current at the iterate, A
  double mGm = 0.0;   // transconductance dIc/dVbe, S, at least 1e-12
  double mGpi = 0.0;  // base input conductance gm / beta, S, at least 1e-12
  double mIcEq = 0.0; // collector companion current, A
  double mIbEq = 0.0; // base companion current, A
};

// Linearizes at mNewtonState1 (Vbe of an NPN, Veb of a PNP) and
// mNewtonState2 (Vce or Vec). Floors: Is >= 1e-30 A, Vt >= 1e-6 V, beta >= 1.
BjtCompanion LinearizeBjt(const CircuitElement& bjt) noexcept;

void StampNpn(const CircuitElement& npn, const StampTarget& system) noexcept;
void StampPnp(const CircuitElement& pnp, const StampTarget& system) noexcept;

// Junction voltage clamped to +-0.8 V and moved by at most 0.1 V per
// iteration; collector-emitter voltage clamped to 0..30 V. Return the larger
// change, V.
double UpdateNpn(CircuitElement& npn, const double* solution) noexcept;
double UpdatePnp(CircuitElement& pnp, const double* solution) noexcept;
