#pragma once

#include "CircuitElement.h"
#include "StampTarget.h"

// Two-winding transformer with a saturating core, backward Euler on the
// flux linkages
//   lambda1 = (1 - k) L i1 + k L Isat T,  lambda2 = r^2 (1 - k) L i2 + r k L Isat T,
// T = TanhApprox((i1 + r i2) / Isat), r = turns2 / turns1: the branch rows
// state V(primary) = rate (lambda1 - lambda1Prev) and likewise for the
// secondary, with T linearized at the current iterates j1, j2
// (mNewtonState1, mNewtonState2) and its slope held at 0.005 or more.
// Terminals: primary mNode1 (+) / mNode2 (-) on mBranchRow1, secondary
// mNode3 / mNode4 on mBranchRow2. A core saturation current that is not
// above zero counts as 1e-12 A, primary turns of zero (or NaN) as 1e-6; a
// negative turn count is a reversed winding.

// Stage 6 of the step: iterates start at the previous currents; the flux
// history enters the step's right-hand side.
void StampTransformerHistory(CircuitElement& transformer, const StampTarget& stepRhs,
                             double companionRate) noexcept;

// Incremental inductances and the linearization offset, every iteration.
void StampTransformer(const CircuitElement& transformer, const StampTarget& system,
                      double companionRate) noexcept;

// Moves each current iterate towards the solution by at most 2 Isat.
// Returns max(|d1|, |d2|) / (10 Isat): converged once neither moved by
// 1e-3 Isat or more.
double UpdateTransformer(CircuitElement& transformer, const double* solution) noexcept;

// End of step: the winding currents of the last solution.
void AdvanceTransformer(CircuitElement& transformer, const double* solution) noexcept;
