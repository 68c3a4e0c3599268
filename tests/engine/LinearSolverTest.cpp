/*
 * Feeds matrices and right-hand sides straight into CircuitSolver's work buffers, runs
 * SolveLinearSystem and reads the answer from mSolution. Small hand-made systems fix the behaviour
 * for row exchange, the 1e-12 pivot floor, ties, signed zeros and NaN; a random sweep then
 * compares against a plain elimination written here. Finalize runs before the buffers are filled,
 * so they already have their size.
 */
#include "CircuitSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace
{
// A solver with buffers for an N by N system and no elements.
struct System
{
  CircuitSolver solver;
  explicit System(int32_t n)
  {
    solver.mNodeCount = n;
    solver.Finalize();
  }
  bool Solve(const std::vector<double>& a, const std::vector<double>& b)
  {
    // The elimination works in these buffers, so both are filled again for each call. The row
    // pointers refer into the matrix storage, hence a must hold exactly n * n values, row by row.
    solver.mWorkMatrix = a;  // same size: no reallocation of the row storage
    solver.mWorkRhs = b;
    return solver.SolveLinearSystem();
  }
};
}  // namespace

TEST(LinearSolver, KnownSolutions)
{
  struct Case
  {
    const char* what;
    int32_t n;
    std::vector<double> a, b, x;
  };
  // The triangular case solves from the bottom up: 8 / 8 = 1, (6 - 2) / 4 = 1, (4 - 1 - 1) / 2 =
  // 1. The floor case passes because only a pivot strictly below 1e-12 is refused.
  const Case cases[] = {
      {"1x1", 1, {2.0}, {3.0}, {1.5}},
      {"zero diagonal needs an exchange", 2, {0.0, 1.0, 1.0, 0.0}, {2.0, 3.0}, {3.0, 2.0}},
      {"pivot exactly at the floor passes", 1, {1e-12}, {1e-12}, {1.0}},
      {"upper triangular", 3, {2, 1, 1, 0, 4, 2, 0, 0, 8}, {4, 6, 8}, {1.0, 1.0, 1.0}},
      // b = A (1, 2, 3) by hand.
      {"dense 3x3", 3, {4, -2, 1, -2, 4, -2, 1, -2, 4}, {3, 0, 9}, {1.0, 2.0, 3.0}},
  };
  for (const Case& c : cases)
  {
    System s(c.n);
    ASSERT_TRUE(s.Solve(c.a, c.b)) << c.what;
    for (size_t i = 0; i < c.x.size(); ++i)
      EXPECT_NEAR(s.solver.mSolution[i], c.x[i], 1e-14) << c.what << ", unknown " << i;
  }
}

TEST(LinearSolver, SingularSystemsFailAndKeepLastSolution)
{
  struct Case
  {
    const char* what;
    int32_t n;
    std::vector<double> a;
  };
  // In the third case the first pivot is accepted and the failure comes a step later, at 1 - 1 * 1
  // = 0, when elimination has already begun.
  const Case cases[] = {
      {"pivot below the floor", 1, {5e-13}},
      {"absolute floor fails a regular but tiny system", 2, {1e-13, 0.0, 0.0, 1e-13}},
      {"second pivot cancels to zero", 2, {1.0, 1.0, 1.0, 1.0}},
      {"zero matrix", 3, std::vector<double>(9, 0.0)},
  };
  for (const Case& c : cases)
  {
    System s(c.n);
    std::vector<double> identity(static_cast<size_t>(c.n * c.n), 0.0);
    std::vector<double> ones(static_cast<size_t>(c.n), 1.0);
    for (int32_t i = 0; i < c.n; ++i)
      identity[static_cast<size_t>(i * c.n + i)] = 1.0;
    // Solving the identity first leaves ones in mSolution, the known state that the failing call
    // must not disturb.
    ASSERT_TRUE(s.Solve(identity, ones));
    EXPECT_FALSE(s.Solve(c.a, ones)) << c.what;
    for (const double v : s.solver.mSolution)
      EXPECT_EQ(v, 1.0) << c.what << ": the solution keeps the last successful one";
  }
}

TEST(LinearSolver, EmptySystemSucceeds)
{
  System s(0);
  EXPECT_TRUE(s.solver.SolveLinearSystem());
}

TEST(LinearSolver, RowExchangeIsThroughPointersOnly)
{
  System s(2);
  ASSERT_TRUE(s.Solve({0.0, 1.0, 1.0, 0.0}, {2.0, 3.0}));
  double* const second = s.solver.mWorkMatrix.data() + 2;
  EXPECT_EQ(s.solver.mRowPointers[0], second) << "position 0 now names the second row";
  EXPECT_EQ(s.solver.mWorkMatrix[2], 1.0) << "rows stay where they are in memory";
}

TEST(LinearSolver, TiesKeepTheFirstPivot)
{
  // 3 on the diagonal, -3 below: no exchange.
  System keep(2);
  ASSERT_TRUE(keep.Solve({3.0, 1.0, -3.0, 2.0}, {1.0, 1.0}));
  EXPECT_EQ(keep.solver.mRowPointers[0], keep.solver.mWorkMatrix.data());
  // Of two equal magnitudes below the diagonal the first (position 1) wins.
  System first(3);
  // Column 0 holds 0, 2, -2: position 1 beats the zero and position 2 only equals it, so the pivot
  // row is the one at offset 3.
  ASSERT_TRUE(first.Solve({0.0, 1.0, 0.0, 2.0, 0.0, 1.0, -2.0, 1.0, 1.0}, {1.0, 2.0, 3.0}));
  EXPECT_EQ(first.solver.mRowPointers[0], first.solver.mWorkMatrix.data() + 3);
}

TEST(LinearSolver, NegativeZeroBelowPivotLeavesRowUntouched)
{
  System s(2);
  // Since -0.0 == 0.0, the second row is skipped. Back substitution gives 8 / 4 = 2, then (2 - 1 *
  // 2) / 2 = 0.
  ASSERT_TRUE(s.Solve({2.0, 1.0, -0.0, 4.0}, {2.0, 8.0}));
  EXPECT_EQ(s.solver.mWorkMatrix[3], 4.0) << "a -0.0 entry means no elimination";
  EXPECT_EQ(s.solver.mWorkRhs[1], 8.0);
  EXPECT_EQ(s.solver.mSolution[1], 2.0);
  EXPECT_EQ(s.solver.mSolution[0], 0.0);
}

TEST(LinearSolver, RepeatedSolveIsBitIdentical)
{
  // Column 0 holds 1e-3, 0.5 and 0.3, so the first step already exchanges rows. Row pointers kept
  // in that order would no longer match the refilled right-hand side.
  const std::vector<double> a = {1e-3, 0.7, 0.2, 0.5, 1e-4, 0.9, 0.3, 0.8, 1e-5};
  const std::vector<double> b = {1.0, -2.0, 0.5};
  System s(3);
  ASSERT_TRUE(s.Solve(a, b));
  const std::vector<double> x = s.solver.mSolution;
  ASSERT_TRUE(s.Solve(a, b));
  EXPECT_EQ(s.solver.mSolution, x) << "no permutation carries over between calls";
}

TEST(LinearSolver, NaNDiagonalIsNotDetected)
{
  System s(1);
  // Comparisons with NaN are false, so the pivot is not found to be below the floor. A true result
  // therefore does not promise a finite solution.
  EXPECT_TRUE(s.Solve({std::nan("")}, {1.0}));
  EXPECT_TRUE(std::isnan(s.solver.mSolution[0]));
}

namespace
{
// The elimination written out literally, loop for loop, with no shortcuts:
// the reference for the solver's unrolled and zero-skipping loops.
bool LiteralSolve(int32_t n, std::vector<double> a, std::vector<double> b, std::vector<double>& x)
{
  std::vector<double*> rows(static_cast<size_t>(n));
  for (int32_t p = 0; p < n; ++p)
    rows[static_cast<size_t>(p)] = a.data() + p * n;
  for (int32_t k = 0; k < n; ++k)
  {
    int32_t best = k;
    double max = std::fabs(rows[static_cast<size_t>(k)][k]);
    // The strict comparison keeps the first of equal magnitudes and passes over NaN candidates. A
    // NaN on the diagonal makes max NaN, so nothing replaces it and the floor test lets it
    // through.
    for (int32_t p = k + 1; p < n; ++p)
      if (std::fabs(rows[static_cast<size_t>(p)][k]) > max)
      {
        max = std::fabs(rows[static_cast<size_t>(p)][k]);
        best = p;
      }
    if (max < 1e-12)
      return false;
    std::swap(rows[static_cast<size_t>(k)], rows[static_cast<size_t>(best)]);
    std::swap(b[static_cast<size_t>(k)], b[static_cast<size_t>(best)]);
    // Multiplying by the reciprocal can differ in the last bit from dividing by the pivot, and the
    // results are compared by bits.
    const double inv = 1.0 / rows[static_cast<size_t>(k)][k];
    for (int32_t i = k + 1; i < n; ++i)
    {
      const double e = rows[static_cast<size_t>(i)][k];
      // The skip affects values, not just speed: 0 times an infinite pivot-row entry would give
      // NaN, and subtracting a zero product can turn -0.0 into 0.0.
      if (e == 0.0)
        continue;
      const double factor = e * inv;
      for (int32_t j = k + 1; j < n; ++j)
        rows[static_cast<size_t>(i)][j] =
            rows[static_cast<size_t>(i)][j] - factor * rows[static_cast<size_t>(k)][j];
      b[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] - factor * b[static_cast<size_t>(k)];
    }
  }
  x.assign(static_cast<size_t>(n), 0.0);
  for (int32_t i = n - 1; i >= 0; --i)
  {
    double s = b[static_cast<size_t>(i)];
    for (int32_t j = i + 1; j < n; ++j)
      s = s - rows[static_cast<size_t>(i)][j] * x[static_cast<size_t>(j)];
    x[static_cast<size_t>(i)] = s / rows[static_cast<size_t>(i)][i];
  }
  return true;
}

// Plain == would accept 0.0 for -0.0, so the bits decide. Two NaNs match whatever their sign or
// payload.
bool SameBits(double a, double b)
{
  uint64_t ua = 0;
  uint64_t ub = 0;
  std::memcpy(&ua, &a, sizeof ua);
  std::memcpy(&ub, &b, sizeof ub);
  return ua == ub || (std::isnan(a) && std::isnan(b));
}
}  // namespace

// Sparse random systems of the sizes the solver specialises (11) and not
// (4, 7, 16), with signed zeros, zero right-hand sides and, in some, an
// infinite or NaN entry: the solver must agree with the literal elimination
// in every bit (sign of zero included) and in its result.
TEST(LinearSolver, MatchesLiteralEliminationBitForBit)
{
  // The fixed seed gives the same systems on each run, so the n and trial in a failure message are
  // enough to reproduce it. The state must not be zero, as xorshift would then stay at zero.
  uint64_t state = 0x9e3779b97f4a7c15ull;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  const double specials[] = {0.0, -0.0, 1e-13, std::numeric_limits<double>::infinity(),
                             std::nan("")};
  int compared = 0;
  for (const int32_t n : {4, 7, 11, 16})
  {
    for (int trial = 0; trial < 400; ++trial)
    {
      std::vector<double> a(static_cast<size_t>(n * n), 0.0);
      std::vector<double> b(static_cast<size_t>(n), 0.0);
      for (double& v : a)
      {
        const uint64_t r = next() % 100;
        // About 55 in 100 entries are zeros, signed by the parity of r. Special values enter only
        // in trials divisible by 5; the remaining entries are multiples of 1/64 between -15.625
        // and 15.625, exact in binary.
        if (r < 55)
          v = r % 2 ? 0.0 : -0.0;
        else if (r < 57 && trial % 5 == 0)
          v = specials[next() % 5];
        else
          v = static_cast<double>(static_cast<int64_t>(next() % 2001) - 1000) / 64.0;
      }
      for (int32_t i = 0; i < n; ++i)
        if (next() % 3 != 0)
          a[static_cast<size_t>(i * n + i)] += 20.0;  // mostly regular
      for (double& v : b)
      {
        const uint64_t r = next() % 4;
        v = r == 0 ? 0.0 : r == 1 ? -0.0 : static_cast<double>(next() % 97) - 48.0;
      }
      std::vector<double> expected;
      const bool expectedOk = LiteralSolve(n, a, b, expected);
      System s(n);
      const bool ok = s.Solve(a, b);
      ASSERT_EQ(ok, expectedOk) << "singularity verdict, n " << n << " trial " << trial;
      // A singular system has no solution to compare and counts only through its verdict.
      if (!ok)
        continue;
      for (int32_t i = 0; i < n; ++i)
        ASSERT_TRUE(SameBits(s.solver.mSolution[static_cast<size_t>(i)],
                             expected[static_cast<size_t>(i)]))
            << "unknown " << i << " differs from the literal elimination, n " << n << " trial "
            << trial << ": " << s.solver.mSolution[static_cast<size_t>(i)] << " vs "
            << expected[static_cast<size_t>(i)];
      ++compared;
    }
  }
  // The sweep makes 4 * 400 = 1600 systems, so more than half must have been compared.
  EXPECT_GT(compared, 800) << "too few regular systems to compare";
}
