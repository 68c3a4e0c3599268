#pragma once

#include "LinearSolveResult.h"

#include <cstdint>
#include <vector>

// Gaussian elimination with partial pivoting that visits only the entries
// that can be non-zero, for systems of at most 64 unknowns whose pattern of
// possible non-zeros is fixed (a circuit's system: the same stamps every
// iteration, whatever their values).
//
// For a given order of pivots the pattern fixes which rows each column
// eliminates and which of their entries fill in, so the solve follows a
// plan, recorded once per pivot order: the pivot search's candidates, the
// row updates with their columns, and the back substitution's terms. Every
// operation the plan performs is the dense elimination's operation, in the
// dense order (DenseElimination.h); it leaves out only operations whose
// result is known bit for bit:
//  - a row whose entry in the pivot column lies outside the pattern holds
//    +0 there, which the dense pivot search never takes and its zero test
//    skips;
//  - in a row update, a column outside both rows' patterns: +0 - f * (+0)
//    is +0 for every finite factor f. A factor that is not finite ends the
//    solve as kNotFinite: the dense elimination then carries an infinity or
//    NaN into that row's right-hand side and from there into the solution;
//  - in the back substitution, a column outside the pattern (+0) while the
//    running sum is not zero: s - (+0 * x) is s for finite x. A row whose
//    running sum touches zero is summed over every column with the dense
//    rule, as the sign of a zero can depend on the left-out terms there. An
//    unknown that is not finite ends the solve as kNotFinite.
// The plan's pivots are checked column by column against the dense search
// (over the same candidates); at the first column where the search picks
// another row, the solve goes on with a recorded plan that shares the
// pivots so far, or else with the dense elimination from that column, whose
// pivots then give a new plan for the next solve. So a kSolved result is bit
// for bit the dense solve's, and a failure (kSingular or kNotFinite, which
// the time step treats alike) comes exactly when the dense solve fails or
// has a non-finite unknown. For the compressor
// channel's pattern the usual plans are also written out as straight-line
// code (ChannelElimination.h), tried before the recorded ones.
//
// Entries outside the pattern must hold +0 when Solve is called; it keeps
// them so. Prepare sizes every buffer (creation thread, or with an unchanged
// size without allocating); Solve allocates nothing, plans included.
class StructuredElimination final
{
public:
  static constexpr int32_t kMaxSize = 64;
  static constexpr int32_t kPlanSlots = 4;

  // pattern[r]: bit c set when entry (r, c) may be non-zero. Forgets every
  // plan. Sizes above kMaxSize leave the object unprepared.
  void Prepare(const std::vector<uint64_t>& pattern);

  // Solves A x = b (A row-major, n by n; A and b are consumed).
  LinearSolveResult Solve(double* matrix, double* rhs, double* x) noexcept;

  // Whether the pattern is the compressor channel's, so that the written-out
  // plans (ChannelElimination.h) apply.
  bool WrittenOutUsable() const noexcept { return mWrittenOutUsable; }

  // Goes on with the solve of a system that written-out plan `plan` has
  // eliminated up to `column` (exclusive; that column's exchange not made):
  // with a recorded plan that shares those pivots and this column's, or
  // else densely. Used when a lockstep solve stops for this system's (or
  // its partner's) pivot.
  LinearSolveResult ContinueWrittenOut(int32_t plan, int32_t column, double* matrix, double* rhs,
                                       double* x) noexcept;

  // Puts back into `work` from `original` every entry the last Solve may
  // have changed, so that work equals original again.
  void Restore(const double* original, double* work) const noexcept;

private:
  struct Column
  {
    int32_t mRowAtK;       // row of A at position k before the exchange
    int32_t mPivot;        // position that holds the pivot
    int32_t mPivotRow;     // row of A that becomes position k
    int32_t mCandidatesBegin, mCandidatesEnd;  // rows below k with this column in their pattern
    int32_t mUpdatesBegin, mUpdatesEnd;
  };
  struct Candidate
  {
    int32_t mRow;
    int32_t mPosition;
  };
  struct RowUpdate
  {
    int32_t mRowOffset;  // first entry of the row in A
    int32_t mPosition;
    int32_t mColumnsBegin, mColumnsEnd;  // into mColumnLists
  };
  struct Plan
  {
    std::vector<int32_t> mPivots;  // position chosen in each column: the plan's key
    std::vector<Column> mColumns;
    std::vector<Candidate> mCandidates;
    std::vector<RowUpdate> mUpdates;
    std::vector<RowUpdate> mBackRows;  // per position, the row and its columns above the diagonal
    std::vector<int32_t> mColumnLists;
    std::vector<int32_t> mTouched;     // offsets in A of every entry the plan may write
    int32_t mTouchedCount = 0;
  };

  LinearSolveResult SolveWrittenOut(double* matrix, double* rhs, double* x) noexcept;
  LinearSolveResult RunPlan(int32_t planIndex, int32_t fromColumn, double* matrix, double* rhs,
                            double* x) noexcept;
  LinearSolveResult ContinueFrom(int32_t column, const int32_t* pivotsSoFar, int32_t pivotAtColumn,
                                 double* matrix, double* rhs, double* x) noexcept;
  LinearSolveResult SolveDenseFrom(int32_t column, const int32_t* pivotsSoFar, double* matrix,
                                   double* rhs, double* x) noexcept;
  int32_t FindPlan(const int32_t* pivots, int32_t column, int32_t pivotAtColumn) const noexcept;
  void RecordPlan(const int32_t* pivots) noexcept;

  int32_t mSize = 0;
  std::vector<uint64_t> mPattern;
  Plan mPlans[kPlanSlots];
  int32_t mPlanCount = 0;
  int32_t mNextSlot = 0;     // slot that the next recorded plan replaces
  int32_t mLastPlan = -1;    // recorded plan of the last solve, tried first
  bool mLastWasDense = true; // the last solve may have changed any entry
  bool mWrittenOutUsable = false; // the pattern is the compressor channel's
  int32_t mLastWrittenOut = -1;   // written-out plan whose entries the last solve wrote
  // Scratch of the dense fallback and of the recording.
  std::vector<int32_t> mScratchPivots;
  std::vector<int32_t> mScratchRowAt;
  std::vector<uint64_t> mScratchMasks;
  std::vector<double*> mScratchRows;
};
