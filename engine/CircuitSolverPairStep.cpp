#include "CircuitSolver.h"

#include "ChannelElimination.h"
#include "DiodeLanes.h"
#include "Lanes.h"
#include "NewtonLimits.h"

#include <cstddef>

// Two structured steps in lockstep: while both solvers iterate, each Newton
// iteration assembles their two systems interleaved (entry e of solver l at
// 2 e + l) and solves them with the written-out plan for two lanes. Every
// lane does its solver's own arithmetic, so the results are those of two
// separate steps; the lanes only share the instructions.

void CircuitSolver::StepPair(CircuitSolver& first, CircuitSolver& second, double firstInput,
                             double secondInput, int32_t outputNode, double& firstOutput,
                             double& secondOutput) noexcept
{
  auto lockstepUsable = [](const CircuitSolver& s) {
    return s.IsReady() && !s.mMatrixDirty && s.mStepMethod == StepMethod::kStructured &&
           s.mStructuredUsable && s.mHasNonlinear && s.mStructured.WrittenOutUsable();
  };
  if (&first == &second || !lockstepUsable(first) || !lockstepUsable(second) ||
      first.mLockstepMatrix.size() != static_cast<std::size_t>(2 * kChannelSize * kChannelSize))
  {
    firstOutput = first.Step(firstInput, outputNode);
    secondOutput = second.Step(secondInput, outputNode);
    return;
  }

  constexpr int32_t n = kChannelSize;
  CircuitSolver* const lanes[2] = {&first, &second};
  first.BuildStepRhs(firstInput);
  second.BuildStepRhs(secondInput);
  first.PrepareDiodePlans();
  second.PrepareDiodePlans();

  // The diode constants of both lanes, paired once for the whole step.
  constexpr std::size_t kMaxPairedDiodes = 8;
  const std::size_t diodeCount = first.mDiodePlans.size();
  const bool pairedStamps = diodeCount <= kMaxPairedDiodes && SameDiodeEntries(first, second);
  alignas(16) double diodeConstants[6 * kMaxPairedDiodes];
  if (pairedStamps)
    for (std::size_t d = 0; d < diodeCount; ++d)
    {
      const DiodePlan& p = first.mDiodePlans[d];
      const DiodePlan& q = second.mDiodePlans[d];
      double* const at = diodeConstants + 6 * d;
      Store(at, Pair(p.mG0, q.mG0));
      Store(at + 2, Pair(p.mIsG0, q.mIsG0));
      Store(at + 4, Pair(p.mDiode->mIs, q.mDiode->mIs));
    }

  double* const matrix = first.mLockstepMatrix.data();
  alignas(16) double rhs[2 * n];
  alignas(16) double x[2 * n];
  bool iterating[2] = {true, true};
  bool solved[2] = {true, true};
  bool leftPlan[2] = {false, false};  // the lane's work matrix took its system
  int32_t iteration = 0;
  for (; iteration < kMaxNewtonSolves && iterating[0] && iterating[1]; ++iteration)
  {
    // Every iteration, the first included, loads the entries the plan may
    // write from the two static matrices; the buffer's others are +0, as
    // the static matrices' outside the pattern (a lane that left the plan
    // wrote its own work matrix instead).
    kChannelPairPlan.mRestore(first.mStaticMatrix.data(), second.mStaticMatrix.data(), matrix);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
    {
      rhs[2 * i] = first.mStepRhs[i];
      rhs[2 * i + 1] = second.mStepRhs[i];
    }
    if (pairedStamps)
      StampDiodePlanPair(first, second, diodeConstants, matrix, rhs);
    else
    {
      first.StampDiodePlans(matrix, rhs, 2);
      second.StampDiodePlans(matrix + 1, rhs + 1, 2);
    }
    ++first.mSolveCount;
    ++second.mSolveCount;

    PlanExit exit;
    const int32_t finiteLanes = kChannelPairPlan.mSolve(matrix, rhs, x, exit);
    for (int32_t l = 0; l < 2; ++l)
    {
      CircuitSolver& s = *lanes[l];
      const bool finite = ((finiteLanes >> l) & 1) != 0;
      LinearSolveResult result = finite ? LinearSolveResult::kSolved : LinearSolveResult::kNotFinite;
      if (exit.mColumn >= 0 && finite)
      {
        // A lane's pivot left the plan: this lane goes on alone from there.
        leftPlan[l] = true;
        for (std::size_t i = 0; i < static_cast<std::size_t>(n * n); ++i)
          s.mWorkMatrix[i] = matrix[2 * i + static_cast<std::size_t>(l)];
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
          s.mWorkRhs[i] = rhs[2 * i + static_cast<std::size_t>(l)];
        result = s.mStructured.ContinueWrittenOut(kChannelPairPlan.mPlan, exit.mColumn,
                                                  s.mWorkMatrix.data(), s.mWorkRhs.data(),
                                                  s.mIterateSolution.data());
      }
      else if (finite)
      {
        // The finite solve becomes the solution straight from its lane.
        double* const solution = s.mSolution.data();
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
          solution[i] = x[2 * i + static_cast<std::size_t>(l)];
      }
      if (result != LinearSolveResult::kSolved)
      {
        solved[l] = false;
        iterating[l] = false;
        continue;
      }
      if (exit.mColumn >= 0)
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
          s.mSolution[i] = s.mIterateSolution[i];
      if (s.UpdateDiodePlans(s.mSolution.data()) < kNewtonTolerance)
        iterating[l] = false;
    }
  }

  double* const outputs[2] = {&firstOutput, &secondOutput};
  for (int32_t l = 0; l < 2; ++l)
  {
    CircuitSolver& s = *lanes[l];
    // A lane that stayed in the plan left its work matrix as its last
    // structured solve did, which its elimination's restore covers.
    if (leftPlan[l])
      s.mWorkMatrixStale = true;
    if (solved[l] && iterating[l])
      solved[l] = s.IterateNewtonStructured(iteration);
    *outputs[l] = s.FinishStep(solved[l], outputNode);
  }
}

bool CircuitSolver::SameDiodeEntries(const CircuitSolver& first,
                                    const CircuitSolver& second) noexcept
{
  const std::size_t count = first.mDiodePlans.size();
  if (second.mDiodePlans.size() != count)
    return false;
  for (std::size_t d = 0; d < count; ++d)
  {
    const DiodePlan& p = first.mDiodePlans[d];
    const DiodePlan& q = second.mDiodePlans[d];
    if (p.mAnodeDiagonal != q.mAnodeDiagonal || p.mCathodeDiagonal != q.mCathodeDiagonal ||
        p.mAnodeCathode != q.mAnodeCathode || p.mCathodeAnode != q.mCathodeAnode ||
        p.mAnodeRow != q.mAnodeRow || p.mCathodeRow != q.mCathodeRow)
      return false;
  }
  return true;
}

void CircuitSolver::StampDiodePlanPair(const CircuitSolver& first, const CircuitSolver& second,
                                       const double* constants, double* matrix,
                                       double* rhs) noexcept
{
  const std::size_t count = first.mDiodePlans.size();
  for (std::size_t d = 0; d < count; ++d)
  {
    const DiodePlan& p = first.mDiodePlans[d];
    const DiodePlan& q = second.mDiodePlans[d];
    const Lanes vd = Pair(p.mDiode->mNewtonState1, q.mDiode->mNewtonState1);
    const double* const at = constants + 6 * d;
    Lanes g;
    Lanes current;
    LinearizeDiodeLanes(vd, Load(at), Load(at + 2), Load(at + 4), g, current);
    auto add = [](double* entry, Lanes value) { Store(entry, Add(Load(entry), value)); };
    auto sub = [](double* entry, Lanes value) { Store(entry, Sub(Load(entry), value)); };
    if (p.mAnodeDiagonal >= 0)
      add(matrix + 2 * p.mAnodeDiagonal, g);
    if (p.mCathodeDiagonal >= 0)
      add(matrix + 2 * p.mCathodeDiagonal, g);
    if (p.mAnodeCathode >= 0)
    {
      sub(matrix + 2 * p.mAnodeCathode, g);
      sub(matrix + 2 * p.mCathodeAnode, g);
    }
    if (p.mAnodeRow >= 0)
      sub(rhs + 2 * p.mAnodeRow, current);
    if (p.mCathodeRow >= 0)
      add(rhs + 2 * p.mCathodeRow, current);
  }
}
