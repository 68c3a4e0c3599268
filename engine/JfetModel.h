#pragma once

#include "CircuitElement.h"
#include "StampTarget.h"

// n-channel JFET, square law: Id = beta (2 Vov Vds - Vds^2) in the triode
// region and beta Vov^2 in saturation, Vov = Vgs - Vto, mirrored for Vds < 0;
// plus a gate-source junction diode (Is 1e-14 A, Vt 0.02585 V). Linearized at
// the iterates Vgs = mNewtonState1 and Vds = mNewtonState2.
// Terminals: mNode1 drain, mNode2 gate, mNode3 source.
struct JfetCompanion
{
  double mId = 0.0;    // channel current at the iterate, A
  double mGm = 0.0;    // dId/dVgs, S, 0..100
  double mGds = 0.0;   // dId/dVds, S, 1e-9..100
  double mGgs = 0.0;   // gate diode conductance, S, at least 1e-12
  double mIgEq = 0.0;  // gate diode companion current, A
  double mIdEq = 0.0;  // channel companion current, A
};

// Floors: beta >= 1e-12 A/V^2, Vto <= -1e-6 V.
JfetCompanion LinearizeJfet(const CircuitElement& jfet) noexcept;

void StampJfet(const CircuitElement& jfet, const StampTarget& system) noexcept;

// Vgs clamped to -10..5 V, Vds to -30..30 V, no step limit. Returns the
// larger change, V.
double UpdateJfet(CircuitElement& jfet, const double* solution) noexcept;
