/*
 * Checks how CircuitSolver turns a netlist into a matrix system, and how it reacts when the two no
 * longer match. The tests set mNodeCount, append elements through the adders and call Finalize,
 * which sizes the system, assigns branch rows, fills the per-kind lists and zeroes the buffers;
 * then they read the solver's members directly. Node n owns row n - 1, node 0 is ground, and
 * branch rows come after the node rows. SetElementValue edits the finished matrix in place, while
 * Step depends on lists and sizes that later changes to the netlist can make stale.
 */
#include "CircuitSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Row and column count from 0, so node 1 is row 0; in a system of size 3, Entry(s, 1, 0) reads
// index 3. There is no bounds check, and the row length is known only after Finalize.
double Entry(const CircuitSolver& s, int r, int c)
{
  return s.mStaticMatrix[static_cast<size_t>(r * s.mSystemSize + c)];
}
}  // namespace

TEST(CircuitSolverAssembly, EmptyCircuitFinalizesToEmptySystem)
{
  CircuitSolver solver;
  EXPECT_TRUE(solver.mMatrixDirty) << "a new solver starts dirty";
  // Later tests rely on this default when they expect C * 44100 or dt / L without setting a rate.
  EXPECT_EQ(solver.mTimeStep, 1.0 / 44100.0);
  solver.Finalize();
  EXPECT_EQ(solver.mSystemSize, 0);
  EXPECT_TRUE(solver.mStaticMatrix.empty());
  EXPECT_TRUE(solver.mSolution.empty());
  EXPECT_TRUE(solver.mRowPointers.empty());
  EXPECT_FALSE(solver.mHasNonlinear);
  EXPECT_FALSE(solver.mMatrixDirty);
}

// Entries are compared exactly, so each expected value must round as the solver's own stamp does.
// That is why the inductor entry is written as (1 / 44100) / 0.5 and not as a decimal.
TEST(CircuitSolverAssembly, StaticMatrixKnownValues)
{
  struct Case
  {
    const char* what;
    void (*build)(CircuitSolver&);
    int32_t nodes;
    // N counts branch rows as well as nodes: two nodes and a source give 9 entries, two nodes and
    // a transformer give 16.
    std::vector<double> expected;  // N*N, row-major
  };
  // Must equal the solver's default mGmin, since no case here sets it.
  const double g = 1e-9;
  // Example for the source at node 2: its branch is row 2, so the ones stand at (1, 2) and (2, 1),
  // which are indices 5 and 7 of the list.
  const Case cases[] = {
      {"three untouched nodes keep only gmin", [](CircuitSolver&) {}, 3,
       {g, 0, 0, 0, g, 0, 0, 0, g}},
      {"1 kohm between nodes 1 and 2", [](CircuitSolver& s) { s.AddResistor(1, 2, 1000.0); }, 2,
       {0.001 + g, -0.001, -0.001, 0.001 + g}},
      {"resistor to ground changes only its node's diagonal",
       [](CircuitSolver& s) { s.AddResistor(2, 0, 1000.0); }, 2, {g, 0, 0, 0.001 + g}},
      {"negative terminal counts as ground", [](CircuitSolver& s) { s.AddResistor(-1, 2, 1000.0); },
       2, {g, 0, 0, 0.001 + g}},
      {"capacitor stamps C times the companion rate",
       [](CircuitSolver& s) { s.AddCapacitor(1, 0, 1e-5); }, 1, {1e-5 * 44100.0 + g}},
      {"source incidence without gmin on its row",
       [](CircuitSolver& s) { s.AddVoltageSource(2, 1.0); }, 2, {g, 0, 0, 0, g, 1, 0, 1, 0}},
      {"op-amp row and column stay zero",
       [](CircuitSolver& s) { s.AddOpAmp(1, 2, 2); }, 2, {g, 0, 0, 0, g, 0, 0, 0, 0}},
      {"inductor stamps dt / L", [](CircuitSolver& s) { s.AddInductor(1, 0, 0.5); }, 1,
       {(1.0 / 44100.0) / 0.5 + g}},
      {"transformer windings: incidence only",
       [](CircuitSolver& s) { s.AddTransformer(1, 0, 2, 0); }, 2,
       {g, 0, 1, 0, 0, g, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : cases)
  {
    CircuitSolver solver;
    // The adders do not raise the node count to fit their terminals, so it has to be set by hand
    // before Finalize.
    solver.mNodeCount = c.nodes;
    c.build(solver);
    solver.Finalize();
    // A fatal check, because the loop below would otherwise index past the end of a smaller
    // matrix.
    ASSERT_EQ(solver.mStaticMatrix.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(solver.mStaticMatrix[i], c.expected[i]) << c.what << ", entry " << i;
  }
}

// Branch rows start at mNodeCount and are handed out in element order. With 5 nodes, the sources
// at elements 0, 2 and 3 get rows 5, 6 and 7, and the resistor between them uses up no number.
TEST(CircuitSolverAssembly, BranchRowsFollowElementOrder)
{
  CircuitSolver solver;
  solver.mNodeCount = 5;
  solver.AddVoltageSource(1, 1.0);
  solver.AddResistor(1, 2, 100.0);
  solver.AddVoltageSource(2, 2.0);
  solver.AddVoltageSource(3, 3.0);
  solver.AddCapacitor(4, 5, 1e-6);
  solver.Finalize();
  EXPECT_EQ(solver.mSystemSize, 8);
  EXPECT_EQ(solver.mElements[0].mBranchRow1, 5);
  EXPECT_EQ(solver.mElements[2].mBranchRow1, 6);
  EXPECT_EQ(solver.mElements[3].mBranchRow1, 7);
  EXPECT_EQ(solver.mElements[1].mBranchRow1, -1) << "resistors get no branch row";

  // A transformer takes two consecutive rows, which moves the op-amp after it to row 7. Numbering
  // op-amps ahead of transformers would give 5 instead, so this mix pins the order.
  CircuitSolver mixed;
  mixed.mNodeCount = 4;
  mixed.AddVoltageSource(1, 1.0);
  mixed.AddTransformer(1, 0, 2, 3);
  mixed.AddOpAmp(2, 3, 4);
  mixed.Finalize();
  EXPECT_EQ(mixed.mSystemSize, 8);
  EXPECT_EQ(mixed.mElements[0].mBranchRow1, 4);
  EXPECT_EQ(mixed.mElements[1].mBranchRow1, 5) << "transformer primary";
  EXPECT_EQ(mixed.mElements[1].mBranchRow2, 6) << "transformer secondary";
  EXPECT_EQ(mixed.mElements[2].mBranchRow1, 7) << "op-amp output current";
}

TEST(CircuitSolverAssembly, FinalizeTwiceGivesSameListsAndZeroBuffers)
{
  CircuitSolver solver;
  solver.mNodeCount = 3;
  solver.AddVoltageSource(1, 1.0);
  solver.AddCapacitor(1, 2, 1e-6);
  solver.AddDiode(2, 3, 1e-12, 1.0);
  solver.AddResistor(3, 0, 1000.0);
  solver.Finalize();
  // Fills the solution with non-zero values; without this the zero checks after the second
  // Finalize would prove nothing.
  solver.Step(1.0, 3);
  ASSERT_NE(solver.mSolution[0], 0.0);
  const double diodeState = solver.mElements[2].mNewtonState1;

  solver.Finalize();
  EXPECT_EQ(solver.mVoltageSources.size(), 1u);
  EXPECT_EQ(solver.mCapacitors.size(), 1u);
  EXPECT_EQ(solver.mDiodes.size(), 1u) << "no element listed twice";
  // The list holds pointers into mElements, so it is valid only as long as that array does not
  // move.
  EXPECT_EQ(solver.mDiodes[0], &solver.mElements[2]);
  // Still the node count, 3: a second Finalize restarts the numbering and does not continue from
  // the first.
  EXPECT_EQ(solver.mElements[0].mBranchRow1, 3);
  for (const double v : solver.mSolution)
    EXPECT_EQ(v, 0.0) << "Finalize zeroes the solution";
  for (const double v : solver.mStepRhs)
    EXPECT_EQ(v, 0.0);
  EXPECT_EQ(solver.mElements[2].mNewtonState1, diodeState) << "element states are kept";
}

TEST(CircuitSolverAssembly, NonlinearFlag)
{
  CircuitSolver solver;
  solver.mNodeCount = 1;
  solver.AddDiode(1, 0, 1e-12, 1.0);
  EXPECT_TRUE(solver.mHasNonlinear) << "AddDiode sets the flag at once";
  // Clearing the array directly bypasses the adders and leaves the flag as it was. It is then set
  // to true by hand, so a false result can only come from Finalize.
  solver.mElements.clear();
  solver.AddResistor(1, 0, 10.0);
  solver.mHasNonlinear = true;
  solver.Finalize();
  EXPECT_FALSE(solver.mHasNonlinear) << "Finalize derives the flag from the lists alone";

  CircuitSolver inductive;
  inductive.mNodeCount = 1;
  inductive.AddInductor(1, 0, 1.0);
  inductive.Finalize();
  EXPECT_FALSE(inductive.mHasNonlinear) << "an inductor alone is linear";
}

TEST(CircuitSolverAssembly, SetElementValuePatchesStaticMatrix)
{
  CircuitSolver solver;
  solver.mNodeCount = 2;
  solver.AddResistor(1, 2, 1000.0);
  solver.AddCapacitor(2, 0, 1e-6);
  solver.AddInductor(1, 0, 0.5);
  solver.AddVoltageSource(1, 1.0);
  solver.Finalize();
  const std::vector<double> before = solver.mStaticMatrix;

  // The conductance goes from 1/1000 to 1/500 S, so 0.001 is added to both diagonals and taken
  // from both off-diagonals. The source adds a third row, hence before[4] is entry (1, 1) and
  // before[3] is entry (1, 0).
  solver.SetElementValue(0, 500.0);
  EXPECT_FALSE(solver.mMatrixDirty) << "a patch is not a rebuild";
  EXPECT_NEAR(Entry(solver, 0, 0) - before[0], 0.001, 1e-15);
  EXPECT_NEAR(Entry(solver, 1, 1) - before[4], 0.001, 1e-15);
  EXPECT_NEAR(Entry(solver, 0, 1) - before[1], -0.001, 1e-15);
  EXPECT_NEAR(Entry(solver, 1, 0) - before[3], -0.001, 1e-15);

  // The capacitor adds 1e-6 * 44100 = 0.0441 at (1, 1), and halving the inductance doubles its dt
  // / L at (0, 0).
  solver.SetElementValue(1, 2e-6);
  solver.SetElementValue(2, 0.25);
  // Copied first because BuildStaticMatrix overwrites the patched matrix. A tolerance is needed,
  // since adding a difference rounds differently from stamping the new value afresh.
  const std::vector<double> patched = solver.mStaticMatrix;
  solver.BuildStaticMatrix();
  for (size_t i = 0; i < patched.size(); ++i)
    EXPECT_NEAR(patched[i], solver.mStaticMatrix[i], 1e-12)
        << "patched matrix equals a fresh build, entry " << i;

  const std::vector<double> rebuilt = solver.mStaticMatrix;
  solver.SetElementValue(3, 2.5);
  EXPECT_EQ(solver.mElements[3].mValue, 2.5);
  EXPECT_EQ(solver.mStaticMatrix, rebuilt) << "a source value touches no matrix entry";
  EXPECT_FALSE(solver.mMatrixDirty);
}

TEST(CircuitSolverAssembly, SetElementValueIgnoresBadIndexAndSameValue)
{
  CircuitSolver solver;
  solver.mNodeCount = 2;
  solver.AddResistor(1, 2, 1000.0);
  solver.Finalize();
  const std::vector<double> before = solver.mStaticMatrix;
  // With one element, 1 is the first index past the end.
  for (const int32_t index : {-1, 1, 1000})
  {
    solver.SetElementValue(index, 5.0);
    EXPECT_EQ(solver.mStaticMatrix, before) << "index " << index << " is out of range";
    EXPECT_FALSE(solver.mMatrixDirty);
  }
  solver.SetElementValue(0, 1000.0);
  EXPECT_EQ(solver.mStaticMatrix, before) << "same value changes nothing";
  EXPECT_FALSE(solver.mMatrixDirty);

  CircuitSolver unfinalized;
  unfinalized.mNodeCount = 2;
  unfinalized.AddResistor(1, 2, 1000.0);
  // Cleared by hand so that the flag checked below can only have been set by SetElementValue.
  unfinalized.mMatrixDirty = false;
  unfinalized.SetElementValue(0, 10.0);
  EXPECT_EQ(unfinalized.mElements[0].mValue, 10.0);
  EXPECT_TRUE(unfinalized.mMatrixDirty) << "no matrix yet: marked for a build";
}

TEST(CircuitSolverAssembly, AddersWriteDefaults)
{
  CircuitSolver solver;
  solver.AddDiode(3, 4, 1e-12, 1.9);
  // This reference is good only until the next append, which may reallocate mElements; nothing may
  // use d after AddVoltageSource below.
  const CircuitElement& d = solver.mElements[0];
  EXPECT_EQ(d.mKind, kDiode);
  EXPECT_EQ(d.mNode1, 3);
  EXPECT_EQ(d.mNode2, 4);
  EXPECT_EQ(d.mValue, 0.0);
  EXPECT_EQ(d.mIs, 1e-12);
  EXPECT_EQ(d.mEmission, 1.9);
  EXPECT_EQ(d.mVt, 0.02585);
  EXPECT_EQ(d.mBranchRow1, -1);
  EXPECT_EQ(d.mBranchRow2, -1);
  EXPECT_FALSE(d.mDrivenByInput);
  EXPECT_EQ(d.mBeta, 200.0);
  EXPECT_EQ(d.mCoupling, 0.999);

  solver.AddVoltageSource(2, 3.3);
  EXPECT_EQ(solver.mVoltageSourceCount, 1);
  EXPECT_EQ(solver.mElements[1].mNode2, 0) << "sources are referred to ground";
  EXPECT_EQ(solver.mElements[1].mIs, 2.52e-9) << "every adder writes every default";
}

// Netlists that break the owner's invariants (or a Step before Finalize, or
// an append after it, which may move the elements under the per-kind lists)
// must step to 0.0 without touching memory outside the buffers.
TEST(CircuitSolverAssembly, BrokenNetlistsStepToZeroSafely)
{
  struct Case
  {
    const char* what;
    void (*build)(CircuitSolver&);
    // False where the missing Finalize is the point, or where build calls it itself and then
    // breaks the netlist.
    bool finalize;
  };
  const Case cases[] = {
      {"Step before Finalize",
       [](CircuitSolver& s) {
         s.mNodeCount = 2;
         s.AddVoltageSource(1, 1.0);
         s.AddResistor(1, 2, 10.0);
       },
       false},
      {"terminal above the node count",
       [](CircuitSolver& s) {
         s.mNodeCount = 2;
         s.AddVoltageSource(1, 1.0);
         s.AddResistor(1, 7, 10.0);
       },
       true},
      {"source appended without counting it",
       [](CircuitSolver& s) {
         s.mNodeCount = 1;
         // Pushing the element directly skips mVoltageSourceCount. The system would be sized for
         // one node alone, with no room for the source's branch row.
         CircuitElement source;
         source.mKind = kVoltageSource;
         source.mNode1 = 1;
         s.mElements.push_back(source);
       },
       true},
      {"negative counter",
       [](CircuitSolver& s) {
         s.mNodeCount = 2;
         s.AddResistor(1, 2, 10.0);
         // Each transformer counts for two rows, so -1 would shrink this two-node system to size
         // 0.
         s.mTransformerCount = -1;
       },
       true},
      {"node count raised after Finalize, matrix marked dirty",
       [](CircuitSolver& s) {
         s.mNodeCount = 2;
         s.AddVoltageSource(1, 1.0);
         s.AddResistor(1, 2, 10.0);
         s.Finalize();
         // The buffers were sized for 3 unknowns, but a rebuild would now want 41. The dirty flag
         // is what makes the next Step consider rebuilding.
         s.mNodeCount = 40;
         s.mMatrixDirty = true;
       },
       false},
      {"terminal raised after Finalize, matrix marked dirty",
       [](CircuitSolver& s) {
         s.mNodeCount = 2;
         s.AddVoltageSource(1, 1.0);
         s.AddResistor(1, 2, 10.0);
         s.AddCapacitor(2, 0, 1e-6);
         s.Finalize();
         // Node 40 would be stamped at row 39 of a matrix with 3 rows.
         s.mElements[1].mNode2 = 40;
         s.mElements[2].mNode1 = 40;
         s.mMatrixDirty = true;
       },
       false},
      {"element appended after Finalize",
       [](CircuitSolver& s) {
         s.mNodeCount = 2;
         s.AddVoltageSource(1, 1.0);
         s.AddDiode(1, 2, 1e-12, 1.0);
         s.Finalize();
         for (int i = 0; i < 64; ++i)
           s.AddResistor(2, 0, 1000.0);  // reallocates the element array
       },
       false},
  };
  for (const Case& c : cases)
  {
    CircuitSolver s;
    c.build(s);
    if (c.finalize)
      s.Finalize();
    // Repeated because a first failing step must not leave the solver in a state that lets a later
    // one through.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(s.Step(1.0, 1), 0.0) << c.what;
    EXPECT_FALSE(s.IsReady()) << c.what;
    s.SetElementValue(0, 2.0);  // must not patch out of bounds either
    s.SetElementValue(1, 20.0);
  }
}

TEST(CircuitSolverAssembly, RefinalizingAfterAppendRestoresStepping)
{
  CircuitSolver s;
  s.mNodeCount = 2;
  s.AddVoltageSource(1, 1.0);
  s.AddResistor(1, 2, 1000.0);
  s.Finalize();
  s.AddResistor(2, 0, 1000.0);
  EXPECT_EQ(s.Step(0.0, 2), 0.0) << "stale lists after an append";
  s.Finalize();
  EXPECT_TRUE(s.IsReady());
  // The exact value is 0.001 / (0.002 + 1e-9), about 2.5e-7 below 0.5, which the tolerance covers.
  EXPECT_NEAR(s.Step(0.0, 2), 0.5, 1e-6);  // gmin 1e-9 S against 1 kohm
  // The solution does have a third entry, but it is the source's branch current. The output node
  // must therefore be checked against the node count, not the system size.
  EXPECT_EQ(s.Step(0.0, 3), 0.0) << "an output node above the node count gives 0.0";
}

// Unlike the broken netlists above, a count that is too high keeps every index inside the buffers.
// IsReady therefore stays true, and the failure shows only when Step tries to solve.
TEST(CircuitSolverAssembly, SurplusCountsLeaveASingularSystem)
{
  CircuitSolver s;
  s.mNodeCount = 1;
  s.AddResistor(1, 0, 10.0);
  s.mVoltageSourceCount = 1;  // a branch row that no element fills
  s.Finalize();
  EXPECT_EQ(s.mSystemSize, 2);
  EXPECT_TRUE(s.IsReady());
  EXPECT_EQ(s.Step(0.0, 1), 0.0) << "the empty row makes the system singular";
}
