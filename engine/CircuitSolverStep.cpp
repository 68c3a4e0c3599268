#include "CircuitSolver.h"

#include "DiodeModel.h"
#include "StampTarget.h"

#include <algorithm>
#include <cstddef>

namespace
{
constexpr int32_t kMaxNewtonSolves = 10;
// Largest change of any element's Newton state (volts for junctions) below
// which the iteration counts as converged.
constexpr double kNewtonTolerance = 1e-4;
}  // namespace

double CircuitSolver::Step(double input, int32_t outputNode) noexcept
{
  if (mMatrixDirty)
    BuildStaticMatrix();

  const StampTarget history{nullptr, mStepRhs.data(), mSystemSize};
  std::fill(mStepRhs.begin(), mStepRhs.end(), 0.0);

  // Backward-Euler capacitor companion: with the conductance C * rate in the
  // static matrix, the current of the step is C * rate * (v - vPrev).
  for (const CircuitElement* capacitor : mCapacitors)
  {
    const double h = (capacitor->mValue * mCompanionRate) * capacitor->mPrevVoltage;
    history.AddRhs(capacitor->mNode1, h);
    history.SubRhs(capacitor->mNode2, h);
  }

  // Source rows: V(plus) - V(minus) = the source voltage (assigned, not summed).
  for (const CircuitElement* source : mVoltageSources)
    mStepRhs[static_cast<std::size_t>(source->mBranchRow1)] =
        source->mDrivenByInput ? input : source->mValue;

  const int32_t solveLimit = mHasNonlinear ? kMaxNewtonSolves : 1;
  const StampTarget work{mWorkMatrix.data(), mWorkRhs.data(), mSystemSize};
  for (int32_t iteration = 0; iteration < solveLimit; ++iteration)
  {
    std::copy(mStaticMatrix.begin(), mStaticMatrix.end(), mWorkMatrix.begin());
    std::copy(mStepRhs.begin(), mStepRhs.end(), mWorkRhs.begin());

    for (const CircuitElement* diode : mDiodes)
      StampDiode(*diode, work);

    ++mSolveCount;
    if (!SolveLinearSystem())
      return 0.0;  // singular: histories stay unadvanced for the next step

    const double* const x = mSolution.data();
    double largestChange = 0.0;
    for (CircuitElement* diode : mDiodes)
    {
      const double change = UpdateDiode(*diode, x);
      if (change > largestChange)
        largestChange = change;  // a NaN change never raises it
    }

    if (mHasNonlinear && largestChange < kNewtonTolerance)
      break;
  }

  const double* const x = mSolution.data();
  for (CircuitElement* capacitor : mCapacitors)
    capacitor->mPrevVoltage =
        NodeVoltage(x, capacitor->mNode1) - NodeVoltage(x, capacitor->mNode2);

  return NodeVoltage(x, outputNode);
}
