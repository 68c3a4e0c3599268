/*
 * Builds the solver's netlist. Each adder appends through AppendElement, which marks the matrix
 * dirty, and then writes any fields special to its kind into the stored element. Voltage sources,
 * op-amps and transformers are also counted, and the diode, transistor, triode, op-amp and
 * transformer adders set mHasNonlinear.
 */
#include "CircuitSolver.h"

#include "ElementGuards.h"

// The returned reference is to the stored element, so an adder can fill in further fields after
// the append. Finish with it before appending again, since growth of the container may move the
// elements.
CircuitElement& CircuitSolver::AppendElement(ElementType kind, int32_t node1, int32_t node2,
                                             double value)
{
  CircuitElement element;  // every model parameter at its default
  element.mKind = kind;
  element.mNode1 = node1;
  element.mNode2 = node2;
  element.mValue = value;
  mElements.push_back(element);
  mMatrixDirty = true;
  return mElements.back();
}

void CircuitSolver::AddResistor(int32_t nodeA, int32_t nodeB, double ohms)
{
  AppendElement(kResistor, nodeA, nodeB, ohms);
}

void CircuitSolver::AddCapacitor(int32_t nodeA, int32_t nodeB, double farads)
{
  AppendElement(kCapacitor, nodeA, nodeB, farads);
}

void CircuitSolver::AddVoltageSource(int32_t node, double volts)
{
  AppendElement(kVoltageSource, node, 0, volts);
  ++mVoltageSourceCount;
}

void CircuitSolver::AddDiode(int32_t anode, int32_t cathode, double saturationCurrentA,
                             double emission)
{
  CircuitElement& diode = AppendElement(kDiode, anode, cathode, 0.0);
  diode.mIs = saturationCurrentA;
  diode.mEmission = emission;
  mHasNonlinear = true;
}

void CircuitSolver::AddInductor(int32_t node1, int32_t node2, double henries)
{
  // The inductance passes through NonZeroOr with kMinInductanceH first, while resistor and
  // capacitor values are stored as given.
  AppendElement(kInductor, node1, node2, NonZeroOr(henries, kMinInductanceH));
}

void CircuitSolver::AddNPN(int32_t collector, int32_t base, int32_t emitter)
{
  // The transistor keeps the default model values, such as a current gain of 200 and a saturation
  // current of 2.52e-9 A.
  AppendElement(kNPN, collector, base, 0.0).mNode3 = emitter;
  mHasNonlinear = true;
}

void CircuitSolver::AddPNP(int32_t collector, int32_t base, int32_t emitter)
{
  AppendElement(kPNP, collector, base, 0.0).mNode3 = emitter;
  mHasNonlinear = true;
}

void CircuitSolver::AddJFET(int32_t drain, int32_t gate, int32_t source)
{
  AppendElement(kJFET, drain, gate, 0.0).mNode3 = source;
  mHasNonlinear = true;
}

void CircuitSolver::AddTriode(int32_t plate, int32_t grid, int32_t cathode)
{
  AppendElement(kTriode, plate, grid, 0.0).mNode3 = cathode;
  mHasNonlinear = true;
}

void CircuitSolver::AddOpAmp(int32_t nonInverting, int32_t inverting, int32_t output)
{
  AppendElement(kOpAmp, nonInverting, inverting, 0.0).mNode3 = output;
  ++mOpAmpCount;
  mHasNonlinear = true;
}

void CircuitSolver::AddTransformer(int32_t primaryPlus, int32_t primaryMinus,
                                   int32_t secondaryPlus, int32_t secondaryMinus)
{
  CircuitElement& transformer = AppendElement(kTransformer, primaryPlus, primaryMinus, 0.0);
  transformer.mNode3 = secondaryPlus;
  transformer.mNode4 = secondaryMinus;
  // Goes up by one per transformer, although each has two branch currents, primary and secondary.
  ++mTransformerCount;
  mHasNonlinear = true;
}

// Empties the per-kind lists only: mElements, the counts and the flags stay as they are, so the
// netlist itself survives.
void CircuitSolver::ClearTypeLists() noexcept
{
  mCapacitors.clear();
  mInductors.clear();
  mVoltageSources.clear();
  mDiodes.clear();
  mNpns.clear();
  mPnps.clear();
  mJfets.clear();
  mTriodes.clear();
  mOpAmps.clear();
  mTransformers.clear();
}
