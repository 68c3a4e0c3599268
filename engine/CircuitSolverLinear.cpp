#include "CircuitSolver.h"
#include "DenseElimination.h"

#include <cmath>
#include <cstddef>
#include <utility>

// Unrolling the short loops of the solve (N = 11 in the product) removes most
// of its loop overhead (GCC 12: about 1.5x faster); it reorders no
// arithmetic. Only GCC gets the request: clang reports nested requests it
// cannot honour as warnings, and other compilers get plain loops.
#if defined(__GNUC__) && !defined(__clang__)
#define MORVANE_UNROLL _Pragma("GCC unroll 11")
#else
#define MORVANE_UNROLL
#endif

namespace
{
// Gaussian elimination with partial pivoting and back substitution on the
// rows of A that `rows` points at, in their present order, and on `rhs` (b),
// both consumed; columns below fromColumn must be eliminated already (0 for
// a whole solve, from the identity order). Rows are exchanged through `rows`
// only; columns are never permuted, so x[i] is
// unknown i. The arithmetic order is fixed (ascending columns, each product
// rounded before it is subtracted) so results are reproducible bit for bit.
//
// kSize > 0 compiles the body for that size, so the compiler can unroll the
// short loops of the product's circuit; kSize = 0 takes the size at run time.
// Both instances perform the same operations in the same order.
// kWhole compiles a whole solve (from column 0, no pivots recorded), whose
// loops the compiler can unroll completely for a fixed size.
template <int32_t kSize, bool kWhole>
LinearSolveResult ContinueDense(int32_t runtimeSize, double** rows, double* rhs, double* x,
                                int32_t fromColumn, int32_t* pivots) noexcept
{
  const int32_t n = kSize > 0 ? kSize : runtimeSize;
  const int32_t first = kWhole ? 0 : fromColumn;

  MORVANE_UNROLL
  for (int32_t k = first; k < n; ++k)
  {
    // Pivot: the largest magnitude in column k at or below position k; of
    // equal magnitudes the first found keeps it. NaN never wins.
    int32_t best = k;
    double maxMagnitude = std::fabs(rows[k][k]);
    MORVANE_UNROLL
    for (int32_t p = k + 1; p < n; ++p)
    {
      const double magnitude = std::fabs(rows[p][k]);
      if (magnitude > maxMagnitude)
      {
        maxMagnitude = magnitude;
        best = p;
      }
    }
    // Absolute floor: the circuit matrices are scaled in siemens, so a pivot
    // this small means a node or branch that nothing determines.
    if (maxMagnitude < 1e-12)
      return LinearSolveResult::kSingular;
    if (!kWhole && pivots != nullptr)
      pivots[k] = best;
    if (best != k)
    {
      std::swap(rows[k], rows[best]);
      std::swap(rhs[k], rhs[best]);
    }

    // Rows i > k and the pivot row are distinct rows, so the update loop may
    // be vectorised; each entry's arithmetic stays as written.
    const double* __restrict const pivotRow = rows[k];
    const double inv = 1.0 / pivotRow[k];
    MORVANE_UNROLL
    for (int32_t i = k + 1; i < n; ++i)
    {
      double* __restrict const row = rows[i];
      const double e = row[k];
      if (e == 0.0)
        continue;  // sparse circuit matrices: nothing to eliminate in this row
      const double factor = e * inv;
      MORVANE_UNROLL
      for (int32_t j = k + 1; j < n; ++j)
        row[j] = row[j] - factor * pivotRow[j];
      rhs[i] = rhs[i] - factor * rhs[k];
    }
  }

  // Back substitution. The reduced rows of a circuit are mostly zeros, and
  // each running sum is a serial chain, so a term whose matrix entry is zero
  // is passed over where that provably leaves s bit for bit unchanged:
  // s - (+-0 * x) equals s when s is not zero and x is finite. Otherwise
  // (s is +-0, where the sign of the zero could flip, or a non-finite x has
  // appeared, which would turn 0 * x into NaN) the term is applied as is.
  bool solvedFinite = true;
  MORVANE_UNROLL
  for (int32_t i = n - 1; i >= 0; --i)
  {
    const double* const row = rows[i];
    double s = rhs[i];
    MORVANE_UNROLL
    for (int32_t j = i + 1; j < n; ++j)
    {
      const double entry = row[j];
      if (entry != 0.0 || s == 0.0 || !solvedFinite)
        s = s - entry * x[j];
    }
    x[i] = s / row[i];
    solvedFinite = solvedFinite && std::isfinite(x[i]);
  }
  return solvedFinite ? LinearSolveResult::kSolved : LinearSolveResult::kNotFinite;
}

// System size of the compressor channel's circuit: 8 nodes, 3 sources.
constexpr int32_t kChannelSystemSize = 11;
}  // namespace

LinearSolveResult ContinueDenseSolve(int32_t n, double** rows, double* rhs, double* x,
                                     int32_t fromColumn, int32_t* pivots) noexcept
{
  if (fromColumn == 0 && pivots == nullptr)
  {
    if (n == kChannelSystemSize)
      return ContinueDense<kChannelSystemSize, true>(n, rows, rhs, x, 0, nullptr);
    return ContinueDense<0, true>(n, rows, rhs, x, 0, nullptr);
  }
  if (n == kChannelSystemSize)
    return ContinueDense<kChannelSystemSize, false>(n, rows, rhs, x, fromColumn, pivots);
  return ContinueDense<0, false>(n, rows, rhs, x, fromColumn, pivots);
}

LinearSolveResult CircuitSolver::SolveInto(double* x) noexcept
{
  const int32_t n = mSystemSize;
  mWorkMatrixStale = true;
  double** const rows = mRowPointers.data();
  for (int32_t p = 0; p < n; ++p)
    rows[p] = mWorkMatrix.data() + static_cast<std::ptrdiff_t>(p) * n;
  return ContinueDenseSolve(n, rows, mWorkRhs.data(), x, 0, nullptr);
}

bool CircuitSolver::SolveLinearSystem() noexcept
{
  return SolveInto(mSolution.data()) != LinearSolveResult::kSingular;
}
