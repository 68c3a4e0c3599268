#pragma once

#include "CircuitElement.h"
#include "StampTarget.h"

// Backward-Euler inductor: i = iPrev + (dt / L) v. The conductance dt / L
// lives in the static matrix; each step adds the previous current as a
// source from end 1 to end 2. L below 1e-12 H (zero, negative, NaN) counts
// as 1e-12 H.

// History term of the step: rhs[node1] -= iPrev, rhs[node2] += iPrev.
void StampInductorHistory(const CircuitElement& inductor, const StampTarget& stepRhs) noexcept;

// End of step: mCurrent1 = (dt / L) (V(node1) - V(node2)) + mCurrent1, A.
void AdvanceInductor(CircuitElement& inductor, const double* solution, double timeStep) noexcept;
