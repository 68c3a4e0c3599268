#pragma once

#include "CircuitElement.h"
#include "LinearSolveResult.h"
#include "StampTarget.h"
#include "StructuredElimination.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// General circuit solver: modified nodal analysis of a netlist, advanced one
// time step per call of Step (one audio sample in the product), with
// backward-Euler companion models for capacitors and inductors and a
// Newton-Raphson loop over the nonlinear elements.
//
// Unknowns: node voltages first (node k at index k - 1, node 0 is ground),
// then branch currents numbered by Finalize in element order (one per voltage
// source and op-amp, two per transformer, primary first). Matrices are dense,
// N by N, row-major.
//
// Lifecycle: set mNodeCount, append elements, Finalize; then Step and
// SetElementValue any number of times. A change of mTimeStep must set
// mMatrixDirty. Appending after Finalize requires Finalize again (the
// per-kind lists point into mElements). One thread at a time; no locks; after
// Finalize nothing here allocates.
class CircuitSolver
{
public:
  CircuitSolver() = default;
  ~CircuitSolver() = default;
  // The per-kind lists point into this object's own element array.
  CircuitSolver(const CircuitSolver&) = delete;
  CircuitSolver& operator=(const CircuitSolver&) = delete;
  CircuitSolver(CircuitSolver&&) = delete;
  CircuitSolver& operator=(CircuitSolver&&) = delete;

  // ---- Netlist building (creation thread) ----
  void AddResistor(int32_t nodeA, int32_t nodeB, double ohms);
  void AddCapacitor(int32_t nodeA, int32_t nodeB, double farads);
  // Source from node (plus) to ground; counts into mVoltageSourceCount.
  void AddVoltageSource(int32_t node, double volts);
  void AddDiode(int32_t anode, int32_t cathode, double saturationCurrentA, double emission);
  // An inductance of zero (or NaN) is stored as 1e-12 H; any other value as given.
  void AddInductor(int32_t node1, int32_t node2, double henries);
  void AddNPN(int32_t collector, int32_t base, int32_t emitter);
  void AddPNP(int32_t collector, int32_t base, int32_t emitter);
  void AddJFET(int32_t drain, int32_t gate, int32_t source);
  void AddTriode(int32_t plate, int32_t grid, int32_t cathode);
  // Counts into mOpAmpCount (one branch row: the output current).
  void AddOpAmp(int32_t nonInverting, int32_t inverting, int32_t output);
  // Counts into mTransformerCount (two branch rows: primary, secondary).
  void AddTransformer(int32_t primaryPlus, int32_t primaryMinus, int32_t secondaryPlus,
                      int32_t secondaryMinus);

  // Numbers the branch rows, builds the per-kind lists, sizes and zeroes every
  // buffer (mSolution included) and builds the static matrix. Element states
  // are left alone. A netlist with a terminal above mNodeCount, negative
  // counters, or more branch currents than the counters allow is sized as
  // the counters say (N = 0 for negative ones) but is not ready: every Step
  // then gives 0.0.
  void Finalize();
  // Empties the ten per-kind lists, keeping their storage.
  void ClearTypeLists() noexcept;
  // Builds mStaticMatrix from the linear elements and clears mMatrixDirty.
  // Audio thread after a sample-rate change; no allocation.
  void BuildStaticMatrix() noexcept;
  // Sets the value of element `index` and patches the static matrix in place
  // for resistors, capacitors and inductors; an index out of range or an
  // unchanged value does nothing. Audio thread; no allocation.
  void SetElementValue(int32_t index, double value) noexcept;

  // ---- Time step (audio thread; no allocation) ----
  // Advances one time step with the input sample (volts) on every source that
  // has mDrivenByInput, and returns V(outputNode): 0.0 for ground or a node
  // above mNodeCount, and 0.0 when the step fails: the solver is not ready
  // (see IsReady), a solve is singular or has a non-finite unknown, or a
  // capacitor voltage or inductor current would become non-finite. A failed
  // step advances no history; the Newton states keep what the completed
  // iterations made of them and mSolution the last finite solution, so an
  // overflow (a huge input sample) costs one sample, not the stream.
  double Step(double input, int32_t outputNode) noexcept;
  // Two solvers' Step, in lockstep where both take the structured step on
  // the compressor channel's pattern: the two systems of each Newton
  // iteration are solved together, one per SIMD lane, while both iterate;
  // a solver that converges or fails leaves the other to finish alone.
  // Every result is bit for bit what two calls of Step give.
  static void StepPair(CircuitSolver& first, CircuitSolver& second, double firstInput,
                       double secondInput, int32_t outputNode, double& firstOutput,
                       double& secondOutput) noexcept;

  // Gaussian elimination with partial pivoting on mWorkMatrix / mWorkRhs into
  // mSolution; false when a pivot magnitude falls below 1e-12 (singular).
  // A NaN is not detected: the call succeeds and x holds it.
  bool SolveLinearSystem() noexcept;

  // How Step iterates. kStructured stamps the diodes through plans made when
  // the static matrix is built and solves with StructuredElimination;
  // kLiteral copies the whole static matrix into the work matrix in every
  // iteration and solves densely. Both give the same result bit for bit
  // (solutions, solve counts, states); kLiteral is the reference, and the
  // path of every circuit the structured one does not cover (more than 64
  // unknowns, or elements of kinds 5..10).
  enum class StepMethod
  {
    kStructured,
    kLiteral,
  };
  StepMethod mStepMethod = StepMethod::kStructured;

  // ---- Counts and settings ----
  int32_t mNodeCount = 0;           // nodes 1..mNodeCount, ground excluded; set by the owner
  int32_t mVoltageSourceCount = 0;
  int32_t mOpAmpCount = 0;
  int32_t mTransformerCount = 0;
  int32_t mSystemSize = 0;          // N, written by Finalize
  bool mHasNonlinear = false;       // any element of kinds 4..10: Newton loop of up to 10 solves
  bool mMatrixDirty = true;         // mStaticMatrix must be rebuilt before the next step
  double mTimeStep = 1.0 / 44100.0; // s
  double mCompanionRate = 44100.0;  // 1 / mTimeStep, 1/s
  double mGmin = 1e-9;              // S from every node to ground

  // DC blocker of the compressor channel's output stage (read and written by
  // the channel only).
  double mDCPrevIn = 0.0;
  double mDCPrevOut = 0.0;
  double mDCCoefficient = 0.999;

  // ---- Netlist and per-kind lists (lists point into mElements) ----
  std::vector<CircuitElement> mElements;
  std::vector<CircuitElement*> mCapacitors;
  std::vector<CircuitElement*> mInductors;
  std::vector<CircuitElement*> mVoltageSources;
  std::vector<CircuitElement*> mDiodes;
  std::vector<CircuitElement*> mNpns;
  std::vector<CircuitElement*> mPnps;
  std::vector<CircuitElement*> mJfets;
  std::vector<CircuitElement*> mTriodes;
  std::vector<CircuitElement*> mOpAmps;
  std::vector<CircuitElement*> mTransformers;

  // ---- System buffers, sized by Finalize ----
  std::vector<double> mStaticMatrix;  // N*N: linear part of A
  std::vector<double> mWorkMatrix;    // N*N: A of the current Newton iteration
  std::vector<double> mWorkRhs;       // N: b of the current Newton iteration
  std::vector<double> mStepRhs;       // N: sources and histories of the current step
  std::vector<double> mSolution;      // N: x of the last finite solve
  std::vector<double> mIterateSolution; // N: x of the current Newton iteration
  std::vector<double*> mRowPointers;  // N: row permutation of the elimination

  // Number of linear solves attempted by Step since construction. Read by
  // the benchmarks to report Newton iterations per sample; the engine never
  // reads it.
  uint64_t mSolveCount = 0;

  // True when Finalize found every terminal at or below mNodeCount (0 and
  // below is ground) and a row for every branch current, and since then the
  // element array has not been appended to or moved, mNodeCount is the
  // count Finalize sized for, and every buffer has its size. Step,
  // BuildStaticMatrix and SetElementValue check it (a few comparisons, no
  // walk over the elements) and step to 0.0 instead of writing out of
  // bounds. Terminals changed after Finalize are checked where they are
  // next stamped into the static matrix: by the rebuild that marking the
  // matrix dirty calls for (which clears readiness until the next Finalize
  // when one is out of range) and by SetElementValue for its own element.
  // The per-sample stamps of the literal step read the terminals unchecked
  // (the structured step stamps through the plans of the last rebuild); a
  // netlist edit other than a value goes through mMatrixDirty or Finalize.
  bool IsReady() const noexcept;

private:
  // The parts of Step, in their order.
  // This step's right-hand side: capacitor and inductor histories, source
  // voltages (the input sample on driven sources), transformer histories.
  void BuildStepRhs(double input) noexcept;
  // The Newton loop: up to 10 solves (1 for a linear circuit); false when a
  // solve is singular or not finite, which ends the step.
  bool IterateNewton() noexcept;
  // The elimination on the work system into x.
  LinearSolveResult SolveInto(double* x) noexcept;
  // The Newton loop of kStructured, from iteration `first` on (the earlier
  // ones done in lockstep); same contract as IterateNewton's.
  bool IterateNewtonStructured(int32_t first = 0) noexcept;
  // Constants of the diode stamps for this step (DiodePlan).
  void PrepareDiodePlans() noexcept;
  // The diode stamps of one iteration into a work system whose entry e is
  // at matrix[stride e] (stride 2 for a lockstep lane).
  void StampDiodePlans(double* matrix, double* rhs, int32_t stride) const noexcept;
  // Whether two solvers' diode plans stamp the same entries, in the same
  // order, so that one lockstep stamp serves both lanes.
  static bool SameDiodeEntries(const CircuitSolver& first, const CircuitSolver& second) noexcept;
  // Both lanes' diode stamps of one lockstep iteration into the interleaved
  // system, each lane's StampDiodePlans arithmetic with the two
  // linearisations side by side, for two solvers with SameDiodeEntries.
  // constants: per diode the pairs (lane 0, lane 1) of g0, Is g0 and Is of
  // this step, six doubles a diode.
  static void StampDiodePlanPair(const CircuitSolver& first, const CircuitSolver& second,
                                 const double* constants, double* matrix, double* rhs) noexcept;
  // Newton updates of the diodes from x; the largest change.
  double UpdateDiodePlans(const double* x) noexcept;
  // End of a step that Step or StepPair ran up to the Newton loop.
  double FinishStep(bool converged, int32_t outputNode) noexcept;
  // Pattern and diode plans of the structured step from the netlist; sized
  // by Finalize, refilled (without allocating) at every static rebuild.
  void PlanStructuredStep() noexcept;
  // Linearized companions of the nonlinear elements at their Newton states,
  // kind by kind in list order, into one iteration's system.
  void StampNonlinear(const StampTarget& work) const noexcept;
  // Moves every Newton state towards the solution x; returns the largest
  // change reported (a NaN change never counts).
  double UpdateNewtonStates(const double* x) noexcept;
  // End of the step: capacitor voltages, inductor and transformer currents
  // from the last solution; false, with nothing written, when a capacitor
  // voltage or an inductor current would not be finite.
  bool AdvanceHistories() noexcept;

  CircuitElement& AppendElement(ElementType kind, int32_t node1, int32_t node2, double value);
  bool NetlistFitsCounts() const noexcept;

  // What Finalize numbered, to notice appends (which may move the elements).
  const CircuitElement* mFinalizedElements = nullptr;
  int32_t mFinalizedNodeCount = 0;
  std::size_t mFinalizedElementCount = 0;
  bool mFinalizedValid = false;
  // Any element of kinds 2 or 5..10: lets the step pass over their (empty)
  // lists in circuits such as the compressor's, which has none.
  bool mHasFurtherKinds = false;

  // ---- Structured step (see StepMethod) ----
  // Entries of one diode's stamp in the work system: matrix indices of
  // [a,a], [c,c], [a,c], [c,a] and right-hand-side indices of a and c, -1
  // where a terminal is ground; g0 = 1 / (n Vt) and Is g0 of this step.
  struct DiodePlan
  {
    CircuitElement* mDiode = nullptr;
    int32_t mAnodeDiagonal = -1;
    int32_t mCathodeDiagonal = -1;
    int32_t mAnodeCathode = -1;
    int32_t mCathodeAnode = -1;
    int32_t mAnodeRow = -1;
    int32_t mCathodeRow = -1;
    double mG0 = 0.0;
    double mIsG0 = 0.0;
    // The exact bits of n, Vt and Is that mG0 and mIsG0 were formed from;
    // a step whose diode has the same ones keeps them (the same quotient
    // and product of the same operands).
    uint64_t mEmissionBits = 0;
    uint64_t mVtBits = 0;
    uint64_t mIsBits = 0;
    bool mConstantsFormed = false;
  };
  // StampDiodePlans for a lane stride known at compile time.
  template <int32_t Stride>
  void StampDiodePlansStrided(double* matrix, double* rhs) const noexcept;
  bool mStructuredUsable = false;   // this netlist can take the structured step
  bool mWorkMatrixStale = true;     // a dense solve used the work matrix since the last structured one
  std::vector<uint64_t> mPattern;   // per row: columns that the assembly may make non-zero
  // 2 N N, zeroed by Finalize (empty unless N is the channel's size): the
  // interleaved system of StepPair with this solver as the first lane. Only
  // entries of the written-out plan's restore set are ever written, and
  // those are loaded at the start of every step, so the others stay +0, as
  // they are in every static matrix of the pattern.
  std::vector<double> mLockstepMatrix;
  std::vector<DiodePlan> mDiodePlans;
  StructuredElimination mStructured;
};
