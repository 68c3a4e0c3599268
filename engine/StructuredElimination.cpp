/*
 * Solves the N by N system by Gaussian elimination with partial pivoting, replaying a recorded row
 * order and fill pattern while the pivot search agrees with it. Solve tries the written-out
 * channel plans first when the pattern matches theirs, otherwise the last recorded plan. A
 * differing pivot leads to another plan with the same pivots so far, or to dense elimination,
 * whose completed pivots are recorded as a new plan. Prepare must come first, as it sizes the
 * storage. A solve overwrites matrix and right-hand side; Restore uses the remembered path to copy
 * back the matrix entries that may have changed.
 */
#include "StructuredElimination.h"

#include "ChannelElimination.h"
#include "DenseElimination.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace
{
// Columns above k.
inline uint64_t ColumnsAbove(int32_t k) noexcept
{
  // For k = 2, 8 - 1 = 7 and its complement holds columns 3 and up. At k = 63 the shift gives 0
  // and the set comes out empty, with no shift by 64.
  return ~((uint64_t{2} << k) - 1);
}

// The set must not be empty: the builtin is undefined for 0 and the loop would not end. Callers
// test columns != 0 first.
inline int32_t LowestColumn(uint64_t columns) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_ctzll(columns);
#else
  int32_t c = 0;
  while ((columns & 1u) == 0)
  {
    columns >>= 1;
    ++c;
  }
  return c;
#endif
}

constexpr double kLargest = std::numeric_limits<double>::max();
}  // namespace

// Forgets the recorded plans and allocates their storage at worst-case size, so that RecordPlan
// can fill a slot during a noexcept solve without growing a vector.
void StructuredElimination::Prepare(const std::vector<uint64_t>& pattern)
{
  const std::size_t n = pattern.size();
  mPlanCount = 0;
  mNextSlot = 0;
  mLastPlan = -1;
  // Makes a Restore before the first solve copy the whole matrix.
  mLastWasDense = true;
  mLastWrittenOut = -1;
  mWrittenOutUsable = n == static_cast<std::size_t>(kChannelSize);
  for (std::size_t r = 0; r < n && mWrittenOutUsable; ++r)
    mWrittenOutUsable = pattern[r] == kChannelPattern[r];
  if (n == 0 || n > static_cast<std::size_t>(kMaxSize))
  {
    mSize = 0;
    return;
  }
  mSize = static_cast<int32_t>(n);
  mPattern = pattern;
  // Worst case: every row below the pivot updated in every column above it.
  const std::size_t pairs = n * (n - 1) / 2;
  // Sum of m * m for m = n - 1 down to 1: 9 + 4 + 1 = 14 for n = 4. The back rows need at most
  // `pairs` (6) further list entries.
  const std::size_t updateColumns = (n - 1) * n * (2 * n - 1) / 6;
  for (Plan& plan : mPlans)
  {
    plan.mPivots.assign(n, 0);
    plan.mColumns.assign(n, Column{});
    plan.mCandidates.assign(pairs, Candidate{});
    plan.mUpdates.assign(pairs, RowUpdate{});
    plan.mBackRows.assign(n, RowUpdate{});
    plan.mColumnLists.assign(updateColumns + pairs, 0);
    plan.mTouched.assign(n * n, 0);
    plan.mTouchedCount = 0;
  }
  mScratchPivots.assign(n, 0);
  mScratchRowAt.assign(n, 0);
  mScratchMasks.assign(n, 0);
  mScratchRows.assign(n, nullptr);
}

// Outside the entries covered by the last plan, work must already equal original, because the two
// shorter paths copy nothing else.
void StructuredElimination::Restore(const double* original, double* work) const noexcept
{
  if (!mLastWasDense && mLastWrittenOut >= 0)
  {
    kChannelPlans[mLastWrittenOut].mRestore(original, work);
    return;
  }
  if (mLastWasDense || mLastPlan < 0)
  {
    const std::size_t count = static_cast<std::size_t>(mSize) * static_cast<std::size_t>(mSize);
    for (std::size_t i = 0; i < count; ++i)
      work[i] = original[i];
    return;
  }
  const Plan& plan = mPlans[mLastPlan];
  for (int32_t t = 0; t < plan.mTouchedCount; ++t)
  {
    const int32_t offset = plan.mTouched[static_cast<std::size_t>(t)];
    work[offset] = original[offset];
  }
}

// Finds a plan with the same pivots before `column` and pivotAtColumn at it, or gives -1. Later
// pivots are not compared; RunPlan checks them against the actual values as it goes.
int32_t StructuredElimination::FindPlan(const int32_t* pivots, int32_t column,
                                        int32_t pivotAtColumn) const noexcept
{
  for (int32_t q = 0; q < mPlanCount; ++q)
  {
    const int32_t* other = mPlans[q].mPivots.data();
    if (other[column] != pivotAtColumn)
      continue;
    bool samePrefix = true;
    for (int32_t k = 0; k < column && samePrefix; ++k)
      samePrefix = other[k] == pivots[k];
    if (samePrefix)
      return q;
  }
  return -1;
}

LinearSolveResult StructuredElimination::Solve(double* matrix, double* rhs, double* x) noexcept
{
  if (mWrittenOutUsable)
    return SolveWrittenOut(matrix, rhs, x);
  mLastWrittenOut = -1;
  // With column 0 there are no earlier pivots, so the null list is not read.
  if (mLastPlan < 0)
    return SolveDenseFrom(0, nullptr, matrix, rhs, x);
  return RunPlan(mLastPlan, 0, matrix, rhs, x);
}

// A written-out plan reports through exit.mColumn how it ended: 0 moves on to the next plan, a
// negative value makes its result final, and a positive one is the column where elimination
// resumes with exit.mPivot.
LinearSolveResult StructuredElimination::SolveWrittenOut(double* matrix, double* rhs,
                                                         double* x) noexcept
{
  for (int32_t c = 0; c < kChannelPlanCount; ++c)
  {
    const ChannelPlan& written = kChannelPlans[c];
    PlanExit exit;
    const LinearSolveResult result = written.mSolve(matrix, rhs, x, exit);
    if (exit.mColumn == 0)
      continue;  // left before writing anything
    // Set ahead of the returns below, so that Restore also undoes the writes of a solve that
    // failed.
    mLastWrittenOut = c;
    mLastWasDense = false;
    if (exit.mColumn < 0)
      return result;
    if (!exit.mFiniteFactors)
      return LinearSolveResult::kNotFinite;
    // The recorded plans and the dense fallback go on from the column where
    // the written-out plan stopped; their writes cover its writes so far.
    const LinearSolveResult rest =
        ContinueFrom(exit.mColumn, written.mPivots, exit.mPivot, matrix, rhs, x);
    if (!mLastWasDense)
      mLastWrittenOut = -1;  // the recorded plan's entries cover the written-out one's so far
    return rest;
  }
  mLastWrittenOut = -1;
  if (mLastPlan < 0)
    return SolveDenseFrom(0, nullptr, matrix, rhs, x);
  return RunPlan(mLastPlan, 0, matrix, rhs, x);
}

LinearSolveResult StructuredElimination::ContinueWrittenOut(int32_t plan, int32_t column,
                                                            double* matrix, double* rhs,
                                                            double* x) noexcept
{
  // The dense pivot search of this column, in the plan's row order.
  const int32_t n = mSize;
  const int32_t* const pivots = kChannelPlans[plan].mPivots;
  int32_t* const rowAt = mScratchRowAt.data();
  for (int32_t p = 0; p < n; ++p)
    rowAt[p] = p;
  // Replays the exchanges to find which matrix row stands at each position: with n = 3 and pivots
  // 2, 2 the order goes 0 1 2, then 2 1 0, then 2 0 1.
  for (int32_t k = 0; k < column; ++k)
    std::swap(rowAt[k], rowAt[pivots[k]]);
  int32_t best = column;
  double maxMagnitude = std::fabs(matrix[rowAt[column] * n + column]);
  for (int32_t p = column + 1; p < n; ++p)
  {
    const double magnitude = std::fabs(matrix[rowAt[p] * n + column]);
    if (magnitude > maxMagnitude)
    {
      maxMagnitude = magnitude;
      best = p;
    }
  }
  mLastWrittenOut = -1;
  // Counts as dense unless RunPlan takes over, so a singular return here makes the next Restore
  // copy everything.
  mLastWasDense = true;
  if (maxMagnitude < 1e-12)
    return LinearSolveResult::kSingular;
  return ContinueFrom(column, pivots, best, matrix, rhs, x);
}

// Columns before `column` must already be eliminated in matrix and rhs with pivotsSoFar, while the
// exchange for `column` itself must still be pending: RunPlan searches that column again and swaps
// rhs there.
LinearSolveResult StructuredElimination::ContinueFrom(int32_t column, const int32_t* pivotsSoFar,
                                                      int32_t pivotAtColumn, double* matrix,
                                                      double* rhs, double* x) noexcept
{
  const int32_t other = FindPlan(pivotsSoFar, column, pivotAtColumn);
  if (other >= 0)
    return RunPlan(other, column, matrix, rhs, x);
  return SolveDenseFrom(column, pivotsSoFar, matrix, rhs, x);
}

// Matrix rows stay in place and the plan supplies their offsets; only rhs entries are exchanged.
// Each column's pivot is searched afresh, so a plan is followed only as long as the values choose
// its pivots.
LinearSolveResult StructuredElimination::RunPlan(int32_t planIndex, int32_t fromColumn,
                                                 double* matrix, double* rhs, double* x) noexcept
{
  const int32_t n = mSize;
  const Plan* plan = &mPlans[planIndex];
  mLastPlan = planIndex;
  mLastWasDense = false;
  bool finiteFactors = true;
  for (int32_t k = fromColumn; k < n; ++k)
  {
    const Column* column = &plan->mColumns[static_cast<std::size_t>(k)];
    int32_t best = k;
    double maxMagnitude = std::fabs(matrix[column->mRowAtK * n + k]);
    // Rows left out are zero in column k by pattern and could not win the search. Candidates come
    // in rising position and the comparison is strict, so a tie keeps the earliest.
    for (int32_t c = column->mCandidatesBegin; c < column->mCandidatesEnd; ++c)
    {
      const Candidate& candidate = plan->mCandidates[static_cast<std::size_t>(c)];
      const double magnitude = std::fabs(matrix[candidate.mRow * n + k]);
      if (magnitude > maxMagnitude)
      {
        maxMagnitude = magnitude;
        best = candidate.mPosition;
      }
    }
    if (maxMagnitude < 1e-12)
      return LinearSolveResult::kSingular;
    if (best != column->mPivot)
    {
      // The flag is local and would be lost on the dense path, so a bad factor has to end the
      // solve here.
      if (!finiteFactors)
        return LinearSolveResult::kNotFinite;
      const int32_t other = FindPlan(plan->mPivots.data(), k, best);
      if (other < 0)
        return SolveDenseFrom(k, plan->mPivots.data(), matrix, rhs, x);
      // The same pivots so far give the same rows and patterns at this
      // column: the other plan goes on from here.
      // Its writes cover this plan's so far: the same columns fill in alike.
      plan = &mPlans[other];
      mLastPlan = other;
      column = &plan->mColumns[static_cast<std::size_t>(k)];
    }
    if (best != k)
      std::swap(rhs[k], rhs[best]);

    const double* const pivotRow = matrix + column->mPivotRow * n;
    const double inv = 1.0 / pivotRow[k];
    const double pivotRhs = rhs[k];
    for (int32_t u = column->mUpdatesBegin; u < column->mUpdatesEnd; ++u)
    {
      const RowUpdate& update = plan->mUpdates[static_cast<std::size_t>(u)];
      double* const row = matrix + update.mRowOffset;
      const double e = row[k];
      // An entry the pattern allows can still be zero in this solve; its row and rhs then stay
      // untouched.
      if (e == 0.0)
        continue;
      const double factor = e * inv;
      // The comparison is false for infinity and NaN alike. Elimination runs on and the flag is
      // tested later, without a return in this inner loop.
      finiteFactors = finiteFactors && std::fabs(factor) <= kLargest;
      for (int32_t c = update.mColumnsBegin; c < update.mColumnsEnd; ++c)
      {
        const int32_t j = plan->mColumnLists[static_cast<std::size_t>(c)];
        row[j] = row[j] - factor * pivotRow[j];
      }
      rhs[update.mPosition] = rhs[update.mPosition] - factor * pivotRhs;
    }
  }
  if (!finiteFactors)
    return LinearSolveResult::kNotFinite;

  for (int32_t i = n - 1; i >= 0; --i)
  {
    const RowUpdate& back = plan->mBackRows[static_cast<std::size_t>(i)];
    const double* const row = matrix + back.mRowOffset;
    double s = rhs[i];
    bool touchedZero = s == 0.0;
    for (int32_t c = back.mColumnsBegin; c < back.mColumnsEnd; ++c)
    {
      const int32_t j = plan->mColumnLists[static_cast<std::size_t>(c)];
      s = s - row[j] * x[j];
      touchedZero = touchedZero || s == 0.0;
    }
    // Subtracting 0 * x leaves a nonzero s alone but can change the sign of a zero: -0 - (-0) is
    // +0. The short column list is therefore trusted only if s was never zero; otherwise the row
    // is summed again.
    if (touchedZero)
    {
      // The dense rule over every column (every x so far is finite).
      s = rhs[i];
      for (int32_t j = i + 1; j < n; ++j)
      {
        const double entry = row[j];
        if (entry != 0.0 || s == 0.0)
          s = s - entry * x[j];
      }
    }
    x[i] = s / row[i];
    // Stopping at the first bad unknown keeps the x values used by the remaining rows finite.
    if (!std::isfinite(x[i]))
      return LinearSolveResult::kNotFinite;
  }
  return LinearSolveResult::kSolved;
}

LinearSolveResult StructuredElimination::SolveDenseFrom(int32_t column, const int32_t* pivotsSoFar,
                                                        double* matrix, double* rhs,
                                                        double* x) noexcept
{
  // The row order the plan had reached: the identity, exchanged as its
  // pivots say.
  const int32_t n = mSize;
  int32_t* const rowAt = mScratchRowAt.data();
  int32_t* const pivots = mScratchPivots.data();
  for (int32_t p = 0; p < n; ++p)
    rowAt[p] = p;
  for (int32_t k = 0; k < column; ++k)
  {
    // Copied because pivotsSoFar may point into a plan slot that RecordPlan is about to overwrite.
    pivots[k] = pivotsSoFar[k];
    std::swap(rowAt[k], rowAt[pivots[k]]);
  }
  double** const rows = mScratchRows.data();
  for (int32_t p = 0; p < n; ++p)
    rows[p] = matrix + rowAt[p] * n;
  mLastWasDense = true;
  pivots[n - 1] = -1;  // stays -1 when the elimination stops early
  const LinearSolveResult result = ContinueDenseSolve(n, rows, rhs, x, column, pivots);
  // Recording depends on the last pivot having been set, not on the result.
  if (pivots[n - 1] >= 0)
    RecordPlan(pivots);
  return result;
}

// Repeats the elimination on column masks alone, following the given pivots, to list what RunPlan
// must visit. Slots are reused in turn, so once all are filled the oldest plan is replaced.
void StructuredElimination::RecordPlan(const int32_t* pivots) noexcept
{
  const int32_t n = mSize;
  const int32_t slot = mNextSlot;
  mNextSlot = (mNextSlot + 1) % kPlanSlots;
  if (mPlanCount < kPlanSlots)
    ++mPlanCount;
  Plan& plan = mPlans[slot];

  uint64_t* const masks = mScratchMasks.data();
  int32_t* const rowAt = mScratchRowAt.data();
  for (int32_t r = 0; r < n; ++r)
  {
    masks[r] = mPattern[static_cast<std::size_t>(r)];
    rowAt[r] = r;
  }
  int32_t candidates = 0;
  int32_t updates = 0;
  int32_t listed = 0;
  for (int32_t k = 0; k < n; ++k)
  {
    plan.mPivots[static_cast<std::size_t>(k)] = pivots[k];
    Column& column = plan.mColumns[static_cast<std::size_t>(k)];
    const uint64_t bit = uint64_t{1} << k;
    column.mRowAtK = rowAt[k];
    column.mPivot = pivots[k];
    // Gathered before the exchange, since RunPlan searches in that order; the updates below use
    // positions after it.
    column.mCandidatesBegin = candidates;
    for (int32_t p = k + 1; p < n; ++p)
      if ((masks[rowAt[p]] & bit) != 0)
        plan.mCandidates[static_cast<std::size_t>(candidates++)] = Candidate{rowAt[p], p};
    column.mCandidatesEnd = candidates;

    std::swap(rowAt[k], rowAt[pivots[k]]);
    column.mPivotRow = rowAt[k];
    const uint64_t above = ColumnsAbove(k);
    const uint64_t pivotColumns = masks[rowAt[k]] & above;
    column.mUpdatesBegin = updates;
    for (int32_t p = k + 1; p < n; ++p)
    {
      const int32_t r = rowAt[p];
      if ((masks[r] & bit) == 0)
        continue;
      RowUpdate& update = plan.mUpdates[static_cast<std::size_t>(updates++)];
      update.mRowOffset = r * n;
      update.mPosition = p;
      update.mColumnsBegin = listed;
      // With k = 0, a row holding columns 0 and 1 and a pivot row holding 0 and 3, the list is 1
      // and 3. The next line adds column 3 to the row's mask as fill, so later columns see it.
      uint64_t columns = (masks[r] & above) | pivotColumns;
      masks[r] |= pivotColumns;
      for (; columns != 0; columns &= columns - 1)
        plan.mColumnLists[static_cast<std::size_t>(listed++)] = LowestColumn(columns);
      update.mColumnsEnd = listed;
    }
    column.mUpdatesEnd = updates;
  }
  // Taken from the final masks, fill included, with columns rising as in the dense loop.
  for (int32_t i = 0; i < n; ++i)
  {
    RowUpdate& back = plan.mBackRows[static_cast<std::size_t>(i)];
    back.mRowOffset = rowAt[i] * n;
    back.mPosition = i;
    back.mColumnsBegin = listed;
    for (uint64_t columns = masks[rowAt[i]] & ColumnsAbove(i); columns != 0;
         columns &= columns - 1)
      plan.mColumnLists[static_cast<std::size_t>(listed++)] = LowestColumn(columns);
    back.mColumnsEnd = listed;
  }
  // Original pattern plus fill, as matrix offsets for Restore: with n = 4, row 2 holding columns 1
  // and 3 gives 9 and 11.
  int32_t touched = 0;
  for (int32_t r = 0; r < n; ++r)
    for (uint64_t columns = masks[r]; columns != 0; columns &= columns - 1)
      plan.mTouched[static_cast<std::size_t>(touched++)] = r * n + LowestColumn(columns);
  plan.mTouchedCount = touched;
  // The next solve starts with this plan, but mLastWasDense stays true, so the Restore before it
  // still copies the whole matrix.
  mLastPlan = slot;
}
