#include "CircuitSolver.h"

#include <gtest/gtest.h>

#include <cmath>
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
  ASSERT_TRUE(first.Solve({0.0, 1.0, 0.0, 2.0, 0.0, 1.0, -2.0, 1.0, 1.0}, {1.0, 2.0, 3.0}));
  EXPECT_EQ(first.solver.mRowPointers[0], first.solver.mWorkMatrix.data() + 3);
}

TEST(LinearSolver, NegativeZeroBelowPivotLeavesRowUntouched)
{
  System s(2);
  ASSERT_TRUE(s.Solve({2.0, 1.0, -0.0, 4.0}, {2.0, 8.0}));
  EXPECT_EQ(s.solver.mWorkMatrix[3], 4.0) << "a -0.0 entry means no elimination";
  EXPECT_EQ(s.solver.mWorkRhs[1], 8.0);
  EXPECT_EQ(s.solver.mSolution[1], 2.0);
  EXPECT_EQ(s.solver.mSolution[0], 0.0);
}

TEST(LinearSolver, RepeatedSolveIsBitIdentical)
{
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
  EXPECT_TRUE(s.Solve({std::nan("")}, {1.0}));
  EXPECT_TRUE(std::isnan(s.solver.mSolution[0]));
}
