#include "CircuitSolver.h"

#include <cmath>
#include <utility>

// Gaussian elimination with partial pivoting and back substitution on
// mWorkMatrix (A) and mWorkRhs (b), both consumed. Rows are exchanged through
// mRowPointers only; columns are never permuted, so mSolution[i] is unknown i.
// The arithmetic order is fixed (ascending columns, products rounded before
// each subtraction) so that results are reproducible bit for bit.
bool CircuitSolver::SolveLinearSystem() noexcept
{
  const int32_t n = mSystemSize;
  double* const matrix = mWorkMatrix.data();
  double* const rhs = mWorkRhs.data();
  double** const rows = mRowPointers.data();
  double* const x = mSolution.data();

  for (int32_t p = 0; p < n; ++p)
    rows[p] = matrix + static_cast<std::ptrdiff_t>(p) * n;

  for (int32_t k = 0; k < n; ++k)
  {
    // Pivot: the largest magnitude in column k at or below position k; of
    // equal magnitudes the first found keeps it. NaN never wins.
    int32_t best = k;
    double maxMagnitude = std::fabs(rows[k][k]);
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
      return false;
    if (best != k)
    {
      std::swap(rows[k], rows[best]);
      std::swap(rhs[k], rhs[best]);
    }

    const double* const pivotRow = rows[k];
    const double inv = 1.0 / pivotRow[k];
    for (int32_t i = k + 1; i < n; ++i)
    {
      double* const row = rows[i];
      const double e = row[k];
      if (e == 0.0)
        continue;  // sparse circuit matrices: nothing to eliminate in this row
      const double factor = e * inv;
      for (int32_t j = k + 1; j < n; ++j)
        row[j] = row[j] - factor * pivotRow[j];
      rhs[i] = rhs[i] - factor * rhs[k];
    }
  }

  for (int32_t i = n - 1; i >= 0; --i)
  {
    const double* const row = rows[i];
    double s = rhs[i];
    for (int32_t j = i + 1; j < n; ++j)
      s = s - row[j] * x[j];
    x[i] = s / row[i];
  }
  return true;
}
