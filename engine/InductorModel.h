#pragma once

#include "CircuitElement.h"
#include "StampTarget.h"

// Backward-Euler inductor: i = iPrev + (dt / L) v. The conductance dt / L
// lives in the static matrix; each step adds the previous current as a
// source from end 1 to end 2. L of zero (or NaN) counts as 1e-12 H; a
// negative L follows the same formulas.

// History term of the step: rhs[node1] -= iPrev, rhs[node2] += iPrev.
void StampInductorHistory(const CircuitElement& inductor, const StampTarget& stepRhs) noexcept;

// The current at the end of the step: (dt / L) (V(node1) - V(node2)) + mCurrent1, A.
double InductorCurrentAfterStep(const CircuitElement& inductor, const double* solution,
                                double timeStep) noexcept;

// End of step: mCurrent1 = (dt / L) (V(node1) - V(node2)) + mCurrent1, A.
void AdvanceInductor(CircuitElement& inductor, const double* solution, double timeStep) noexcept;
