#include "CircuitSolver.h"

#include "ChannelElimination.h"

#include "ElementGuards.h"
#include "StampTarget.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Numbering of the unknowns, per-kind lists, buffer sizes and the static
// (linear, time-step dependent) part of the MNA matrix.

bool CircuitSolver::NetlistFitsCounts() const noexcept
{
  // Every terminal a kind uses must be a node of the circuit, and the branch
  // rows that numbering hands out (from mNodeCount on, in element order) must
  // stay below N. Counters larger than the elements only leave empty rows,
  // which make the system singular, as the counts say.
  int64_t branchRows = 0;
  for (const CircuitElement& element : mElements)
  {
    int32_t highest = 0;
    switch (element.mKind)
    {
      case kResistor:
      case kCapacitor:
      case kInductor:
      case kDiode:
        highest = std::max(element.mNode1, element.mNode2);
        break;
      case kVoltageSource:
        highest = std::max(element.mNode1, element.mNode2);
        branchRows += 1;
        break;
      case kNPN:
      case kPNP:
      case kJFET:
      case kTriode:
        highest = std::max({element.mNode1, element.mNode2, element.mNode3});
        break;
      case kOpAmp:
        highest = std::max({element.mNode1, element.mNode2, element.mNode3});
        branchRows += 1;
        break;
      case kTransformer:
        highest = std::max({element.mNode1, element.mNode2, element.mNode3, element.mNode4});
        branchRows += 2;
        break;
      default:
        break;  // takes part in nothing
    }
    if (highest > mNodeCount)
      return false;
  }
  return branchRows <= static_cast<int64_t>(mSystemSize) - mNodeCount;
}

bool CircuitSolver::IsReady() const noexcept
{
  const std::size_t n = static_cast<std::size_t>(mSystemSize < 0 ? 0 : mSystemSize);
  return mFinalizedValid && mNodeCount == mFinalizedNodeCount &&
         mElements.data() == mFinalizedElements &&
         mElements.size() == mFinalizedElementCount && mStaticMatrix.size() == n * n &&
         mWorkMatrix.size() == n * n && mWorkRhs.size() == n && mStepRhs.size() == n &&
         mSolution.size() == n && mIterateSolution.size() == n && mRowPointers.size() == n;
}

void CircuitSolver::Finalize()
{
  // 64-bit sum: negative counters or counters near the int32 limit must not
  // wrap into a size that does not hold the rows.
  const int64_t size = static_cast<int64_t>(mNodeCount) + mVoltageSourceCount + mOpAmpCount +
                       2 * static_cast<int64_t>(mTransformerCount);
  const bool countsUsable = mNodeCount >= 0 && mVoltageSourceCount >= 0 && mOpAmpCount >= 0 &&
                            mTransformerCount >= 0 && size <= INT32_MAX;
  mSystemSize = countsUsable ? static_cast<int32_t>(size) : 0;
  mFinalizedValid = countsUsable && NetlistFitsCounts();
  mFinalizedElements = mElements.data();
  mFinalizedNodeCount = mNodeCount;
  mFinalizedElementCount = mElements.size();
  ClearTypeLists();

  int32_t next = mNodeCount;
  for (CircuitElement& element : mElements)
  {
    switch (element.mKind)
    {
      case kVoltageSource:
      case kOpAmp:
        element.mBranchRow1 = next;
        next += 1;
        break;
      case kTransformer:
        element.mBranchRow1 = next;
        element.mBranchRow2 = next + 1;
        next += 2;
        break;
      default:
        break;
    }
    switch (element.mKind)
    {
      case kCapacitor: mCapacitors.push_back(&element); break;
      case kInductor: mInductors.push_back(&element); break;
      case kVoltageSource: mVoltageSources.push_back(&element); break;
      case kDiode: mDiodes.push_back(&element); break;
      case kNPN: mNpns.push_back(&element); break;
      case kPNP: mPnps.push_back(&element); break;
      case kJFET: mJfets.push_back(&element); break;
      case kTriode: mTriodes.push_back(&element); break;
      case kOpAmp: mOpAmps.push_back(&element); break;
      case kTransformer: mTransformers.push_back(&element); break;
      default: break;  // resistors and unknown kinds are listed nowhere
    }
  }

  mHasNonlinear = !mDiodes.empty() || !mNpns.empty() || !mPnps.empty() || !mJfets.empty() ||
                  !mTriodes.empty() || !mOpAmps.empty() || !mTransformers.empty();
  mHasFurtherKinds = !mInductors.empty() || !mNpns.empty() || !mPnps.empty() ||
                     !mJfets.empty() || !mTriodes.empty() || !mOpAmps.empty() ||
                     !mTransformers.empty();

  const std::size_t n = static_cast<std::size_t>(mSystemSize);
  mStaticMatrix.assign(n * n, 0.0);
  mWorkMatrix.assign(n * n, 0.0);
  mWorkRhs.assign(n, 0.0);
  mStepRhs.assign(n, 0.0);
  mSolution.assign(n, 0.0);
  mIterateSolution.assign(n, 0.0);
  mRowPointers.assign(n, nullptr);
  mLockstepMatrix.assign(n == static_cast<std::size_t>(kChannelSize) ? 2 * n * n : 0, 0.0);

  // The structured step covers diodes among linear elements, up to 64 unknowns.
  mStructuredUsable = mFinalizedValid && mSystemSize <= StructuredElimination::kMaxSize &&
                      mNpns.empty() && mPnps.empty() && mJfets.empty() && mTriodes.empty() &&
                      mOpAmps.empty() && mTransformers.empty();
  mPattern.assign(mStructuredUsable ? n : 0, 0);
  mDiodePlans.assign(mStructuredUsable ? mDiodes.size() : 0, DiodePlan{});
  mStructured.Prepare(mPattern);

  BuildStaticMatrix();
}

namespace
{
// Incidence of branch row r between plus node p and minus node m: the
// branch current leaves p and enters m, and the row reads V(p) - V(m).
void StampIncidence(const StampTarget& g, int32_t r, int32_t p, int32_t m) noexcept
{
  if (p > 0)
  {
    g.At(p - 1, r) += 1.0;
    g.At(r, p - 1) += 1.0;
  }
  if (m > 0)
  {
    g.At(m - 1, r) -= 1.0;
    g.At(r, m - 1) -= 1.0;
  }
}
}  // namespace

void CircuitSolver::BuildStaticMatrix() noexcept
{
  for (double& entry : mStaticMatrix)
    entry = 0.0;
  mMatrixDirty = false;
  if (!IsReady())
    return;  // stamps could reach outside the buffers
  if (!NetlistFitsCounts())
  {
    mFinalizedValid = false;  // a terminal raised since Finalize: not ready until the next one
    return;
  }
  const StampTarget g{mStaticMatrix.data(), nullptr, mSystemSize};
  for (int32_t i = 0; i < mNodeCount; ++i)
    g.At(i, i) += mGmin;

  for (const CircuitElement& element : mElements)
  {
    switch (element.mKind)
    {
      case kResistor:
        g.Conductance(element.mNode1, element.mNode2, 1.0 / element.mValue);
        break;
      case kCapacitor:
        g.Conductance(element.mNode1, element.mNode2, element.mValue * mCompanionRate);
        break;
      case kInductor:
        g.Conductance(element.mNode1, element.mNode2,
                      mTimeStep / NonZeroOr(element.mValue, kMinInductanceH));
        break;
      case kVoltageSource:
        StampIncidence(g, element.mBranchRow1, element.mNode1, element.mNode2);
        break;
      case kTransformer:
        StampIncidence(g, element.mBranchRow1, element.mNode1, element.mNode2);
        StampIncidence(g, element.mBranchRow2, element.mNode3, element.mNode4);
        break;
      default:
        break;  // nonlinear kinds are stamped in every Newton iteration
    }
  }
  if (mStructuredUsable)
    PlanStructuredStep();
}

void CircuitSolver::SetElementValue(int32_t index, double value) noexcept
{
  if (index < 0 || static_cast<std::size_t>(index) >= mElements.size())
    return;
  CircuitElement& element = mElements[static_cast<std::size_t>(index)];
  const double old = element.mValue;
  if (value == old)
    return;
  element.mValue = value;
  if (mStaticMatrix.empty() || mSystemSize == 0)
  {
    mMatrixDirty = true;
    return;
  }

  double delta = 0.0;
  switch (element.mKind)
  {
    case kResistor:
      delta = 1.0 / value - 1.0 / old;
      break;
    case kCapacitor:
      delta = mCompanionRate * value - mCompanionRate * old;
      break;
    case kInductor:
      delta = mTimeStep / NonZeroOr(value, kMinInductanceH) -
              mTimeStep / NonZeroOr(old, kMinInductanceH);
      break;
    default:
      return;  // a source's new voltage enters at the next step's right-hand side
  }
  if (!IsReady() || element.mNode1 > mNodeCount || element.mNode2 > mNodeCount)
    return;  // the stamp could miss the buffers; the next Finalize rebuilds
  const StampTarget g{mStaticMatrix.data(), nullptr, mSystemSize};
  g.Conductance(element.mNode1, element.mNode2, delta);
}
