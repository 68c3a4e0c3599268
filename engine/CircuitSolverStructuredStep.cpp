#include "CircuitSolver.h"

#include "ExpTable.h"
#include "NewtonLimits.h"
#include "DiodeModel.h"
#include "DoubleBits.h"

#include <algorithm>
#include <cstddef>

// The structured Newton loop: the literal loop's arithmetic, with the diode
// stamps planned once per static rebuild, the per-diode constants formed
// once per step, and the elimination confined to the entries that can be
// non-zero (StructuredElimination).

namespace
{
// Marks the entries of a conductance stamp between nodes a and b.
void MarkConductance(uint64_t* pattern, int32_t a, int32_t b) noexcept
{
  if (a > 0)
    pattern[a - 1] |= uint64_t{1} << (a - 1);
  if (b > 0)
    pattern[b - 1] |= uint64_t{1} << (b - 1);
  if (a > 0 && b > 0)
  {
    pattern[a - 1] |= uint64_t{1} << (b - 1);
    pattern[b - 1] |= uint64_t{1} << (a - 1);
  }
}

// Marks the incidence of branch row r between plus node p and minus node m.
void MarkIncidence(uint64_t* pattern, int32_t r, int32_t p, int32_t m) noexcept
{
  for (const int32_t node : {p, m})
    if (node > 0)
    {
      pattern[node - 1] |= uint64_t{1} << r;
      pattern[r] |= uint64_t{1} << (node - 1);
    }
}
}  // namespace

void CircuitSolver::PlanStructuredStep() noexcept
{
  // Every entry that BuildStaticMatrix, SetElementValue or a diode stamp can
  // write; all others stay +0 in the static and the work matrix.
  uint64_t* const pattern = mPattern.data();
  std::fill(mPattern.begin(), mPattern.end(), 0);
  for (int32_t i = 0; i < mNodeCount; ++i)
    pattern[i] |= uint64_t{1} << i;
  for (const CircuitElement& element : mElements)
  {
    switch (element.mKind)
    {
      case kResistor:
      case kCapacitor:
      case kInductor:
      case kDiode:
        MarkConductance(pattern, element.mNode1, element.mNode2);
        break;
      case kVoltageSource:
        MarkIncidence(pattern, element.mBranchRow1, element.mNode1, element.mNode2);
        break;
      default:
        break;
    }
  }
  mStructured.Prepare(mPattern);  // same size as at Finalize: no allocation

  const int32_t n = mSystemSize;
  auto entry = [n](int32_t row, int32_t column) { return row * n + column; };
  for (std::size_t d = 0; d < mDiodePlans.size(); ++d)
  {
    CircuitElement& diode = *mDiodes[d];
    const int32_t a = diode.mNode1;
    const int32_t c = diode.mNode2;
    DiodePlan plan;
    plan.mDiode = &diode;
    if (a > 0)
    {
      plan.mAnodeDiagonal = entry(a - 1, a - 1);
      plan.mAnodeRow = a - 1;
    }
    if (c > 0)
    {
      plan.mCathodeDiagonal = entry(c - 1, c - 1);
      plan.mCathodeRow = c - 1;
    }
    if (a > 0 && c > 0)
    {
      plan.mAnodeCathode = entry(a - 1, c - 1);
      plan.mCathodeAnode = entry(c - 1, a - 1);
    }
    mDiodePlans[d] = plan;
  }
}

void CircuitSolver::PrepareDiodePlans() noexcept
{
  // The diode constants of LinearizeDiode, formed once per step: the same
  // products of the same fields, so the same bits.
  for (DiodePlan& plan : mDiodePlans)
  {
    const CircuitElement& diode = *plan.mDiode;
    const uint64_t emissionBits = DoubleBits(diode.mEmission);
    const uint64_t vtBits = DoubleBits(diode.mVt);
    const uint64_t isBits = DoubleBits(diode.mIs);
    if (plan.mConstantsFormed && plan.mEmissionBits == emissionBits &&
        plan.mVtBits == vtBits && plan.mIsBits == isBits)
      continue;
    plan.mG0 = 1.0 / (diode.mEmission * diode.mVt);
    plan.mIsG0 = diode.mIs * plan.mG0;
    plan.mEmissionBits = emissionBits;
    plan.mVtBits = vtBits;
    plan.mIsBits = isBits;
    plan.mConstantsFormed = true;
  }
}

template <int32_t Stride>
void CircuitSolver::StampDiodePlansStrided(double* matrix, double* rhs) const noexcept
{
  // StampDiode, entry by entry in its order.
  for (const DiodePlan& plan : mDiodePlans)
  {
    const CircuitElement& diode = *plan.mDiode;
    const double vd = diode.mNewtonState1;
    const double e = FastExp(plan.mG0 * vd);
    double g = plan.mIsG0 * e;
    if (!(g > 1e-9))
      g = 1e-9;
    const double current = (e - 1.0) * diode.mIs - g * vd;
    if (plan.mAnodeDiagonal >= 0)
      matrix[Stride * plan.mAnodeDiagonal] += g;
    if (plan.mCathodeDiagonal >= 0)
      matrix[Stride * plan.mCathodeDiagonal] += g;
    if (plan.mAnodeCathode >= 0)
    {
      matrix[Stride * plan.mAnodeCathode] -= g;
      matrix[Stride * plan.mCathodeAnode] -= g;
    }
    if (plan.mAnodeRow >= 0)
      rhs[Stride * plan.mAnodeRow] -= current;
    if (plan.mCathodeRow >= 0)
      rhs[Stride * plan.mCathodeRow] += current;
  }
}

void CircuitSolver::StampDiodePlans(double* matrix, double* rhs, int32_t stride) const noexcept
{
  if (stride == 2)
    StampDiodePlansStrided<2>(matrix, rhs);
  else
    StampDiodePlansStrided<1>(matrix, rhs);
}

double CircuitSolver::UpdateDiodePlans(const double* x) noexcept
{
  double largestChange = 0.0;
  for (const DiodePlan& plan : mDiodePlans)
  {
    const double change = UpdateDiode(*plan.mDiode, x);
    if (change > largestChange)
      largestChange = change;
  }
  return largestChange;
}

bool CircuitSolver::IterateNewtonStructured(int32_t first) noexcept
{
  PrepareDiodePlans();
  double* const work = mWorkMatrix.data();
  double* const rhs = mWorkRhs.data();
  const int32_t solveLimit = mHasNonlinear ? kMaxNewtonSolves : 1;
  for (int32_t iteration = first; iteration < solveLimit; ++iteration)
  {
    // Only the entries the last structured solve changed differ from the
    // static matrix (a value patch or a rebuild touches entries of the
    // pattern, which are among them).
    if (mWorkMatrixStale)
    {
      std::copy(mStaticMatrix.begin(), mStaticMatrix.end(), mWorkMatrix.begin());
      mWorkMatrixStale = false;
    }
    else
      mStructured.Restore(mStaticMatrix.data(), work);
    const double* const stepRhs = mStepRhs.data();
    for (int32_t i = 0; i < mSystemSize; ++i)
      rhs[i] = stepRhs[i];
    StampDiodePlansStrided<1>(work, rhs);

    ++mSolveCount;
    if (mStructured.Solve(work, rhs, mIterateSolution.data()) != LinearSolveResult::kSolved)
      return false;
    mSolution.swap(mIterateSolution);  // the finite solve becomes the solution, without a copy

    const double largestChange = UpdateDiodePlans(mSolution.data());
    if (mHasNonlinear && largestChange < kNewtonTolerance)
      break;
  }
  return true;
}
