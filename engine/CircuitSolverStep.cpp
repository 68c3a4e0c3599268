#include "CircuitSolver.h"

#include "BjtModel.h"
#include "DiodeModel.h"
#include "InductorModel.h"
#include "JfetModel.h"
#include "NewtonLimits.h"
#include "OpAmpModel.h"
#include "StampTarget.h"
#include "TransformerModel.h"
#include "TriodeModel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
// Runs `update` over one per-kind list and raises `largest` to each
// reported change; a NaN change never raises it.
template <typename Update>
void UpdateKind(const std::vector<CircuitElement*>& list, const double* x, double& largest,
                Update update) noexcept
{
  for (CircuitElement* element : list)
  {
    const double change = update(*element, x);
    if (change > largest)
      largest = change;
  }
}
}  // namespace

double CircuitSolver::Step(double input, int32_t outputNode) noexcept
{
  if (!IsReady())
    return 0.0;  // not finalized, or appended to since: the lists may dangle

  // A new time step (or netlist) rebuilds the linear part first.
  if (mMatrixDirty)
  {
    BuildStaticMatrix();
    if (!IsReady())
      return 0.0;  // the rebuild found a terminal out of range
  }

  BuildStepRhs(input);
  return FinishStep(IterateNewton(), outputNode);
}

double CircuitSolver::FinishStep(bool converged, int32_t outputNode) noexcept
{
  // A failed solve or history leaves the histories unadvanced for the next step.
  if (!converged || !AdvanceHistories())
    return 0.0;
  return outputNode <= mNodeCount ? NodeVoltage(mSolution.data(), outputNode) : 0.0;
}

void CircuitSolver::BuildStepRhs(double input) noexcept
{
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
  if (mHasFurtherKinds)
    for (const CircuitElement* inductor : mInductors)
      StampInductorHistory(*inductor, history);

  // Source rows: V(plus) - V(minus) = the source voltage (assigned, not summed).
  for (const CircuitElement* source : mVoltageSources)
    mStepRhs[static_cast<std::size_t>(source->mBranchRow1)] =
        source->mDrivenByInput ? input : source->mValue;

  if (mHasFurtherKinds)
    for (CircuitElement* transformer : mTransformers)
      StampTransformerHistory(*transformer, history, mCompanionRate);
}

void CircuitSolver::StampNonlinear(const StampTarget& work) const noexcept
{
  for (const CircuitElement* diode : mDiodes)
    StampDiode(*diode, work);
  if (!mHasFurtherKinds)
    return;
  for (const CircuitElement* npn : mNpns)
    StampNpn(*npn, work);
  for (const CircuitElement* pnp : mPnps)
    StampPnp(*pnp, work);
  for (const CircuitElement* jfet : mJfets)
    StampJfet(*jfet, work);
  for (const CircuitElement* triode : mTriodes)
    StampTriode(*triode, work);
  for (const CircuitElement* opAmp : mOpAmps)
    StampOpAmp(*opAmp, work);
  for (const CircuitElement* transformer : mTransformers)
    StampTransformer(*transformer, work, mCompanionRate);
}

double CircuitSolver::UpdateNewtonStates(const double* x) noexcept
{
  double largestChange = 0.0;
  UpdateKind(mDiodes, x, largestChange, UpdateDiode);
  if (mHasFurtherKinds)
  {
    UpdateKind(mNpns, x, largestChange, UpdateNpn);
    UpdateKind(mPnps, x, largestChange, UpdatePnp);
    UpdateKind(mJfets, x, largestChange, UpdateJfet);
    UpdateKind(mTriodes, x, largestChange, UpdateTriode);
    UpdateKind(mOpAmps, x, largestChange, UpdateOpAmp);
    UpdateKind(mTransformers, x, largestChange, UpdateTransformer);
  }
  return largestChange;
}

bool CircuitSolver::IterateNewton() noexcept
{
  if (mStepMethod == StepMethod::kStructured && mStructuredUsable)
    return IterateNewtonStructured();

  // Each iteration: the linear part plus the nonlinear companions at the
  // present Newton states, solved; then the states move towards the
  // solution. A circuit without nonlinear elements solves once.
  const int32_t solveLimit = mHasNonlinear ? kMaxNewtonSolves : 1;
  const StampTarget work{mWorkMatrix.data(), mWorkRhs.data(), mSystemSize};
  for (int32_t iteration = 0; iteration < solveLimit; ++iteration)
  {
    std::copy(mStaticMatrix.begin(), mStaticMatrix.end(), mWorkMatrix.begin());
    std::copy(mStepRhs.begin(), mStepRhs.end(), mWorkRhs.begin());
    StampNonlinear(work);

    ++mSolveCount;
    if (SolveInto(mIterateSolution.data()) != LinearSolveResult::kSolved)
      return false;
    mSolution.swap(mIterateSolution);  // the finite solve becomes the solution, without a copy

    const double largestChange = UpdateNewtonStates(mSolution.data());
    if (mHasNonlinear && largestChange < kNewtonTolerance)
      break;
  }
  return true;
}

bool CircuitSolver::AdvanceHistories() noexcept
{
  const double* const x = mSolution.data();
  // A finite solution can still give an infinite difference of two node
  // voltages (or inductor current) near the largest double: checked first,
  // so that a failing step writes nothing.
  for (const CircuitElement* capacitor : mCapacitors)
    if (!std::isfinite(NodeVoltage(x, capacitor->mNode1) - NodeVoltage(x, capacitor->mNode2)))
      return false;
  if (mHasFurtherKinds)
    for (const CircuitElement* inductor : mInductors)
      if (!std::isfinite(InductorCurrentAfterStep(*inductor, x, mTimeStep)))
        return false;

  for (CircuitElement* capacitor : mCapacitors)
    capacitor->mPrevVoltage =
        NodeVoltage(x, capacitor->mNode1) - NodeVoltage(x, capacitor->mNode2);
  if (mHasFurtherKinds)
  {
    for (CircuitElement* inductor : mInductors)
      AdvanceInductor(*inductor, x, mTimeStep);
    for (CircuitElement* transformer : mTransformers)
      AdvanceTransformer(*transformer, x);
  }
  return true;
}
