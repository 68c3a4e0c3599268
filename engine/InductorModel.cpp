/*
 * Carries an inductor's current from step to step: the stored value enters the right-hand side,
 * then gives way to the current found from the solved voltages.
 */
#include "InductorModel.h"

#include "ElementGuards.h"

void StampInductorHistory(const CircuitElement& inductor, const StampTarget& stepRhs) noexcept
{
  stepRhs.SubRhs(inductor.mNode1, inductor.mCurrent1);
  stepRhs.AddRhs(inductor.mNode2, inductor.mCurrent1);
}

double InductorCurrentAfterStep(const CircuitElement& inductor, const double* solution,
                                double timeStep) noexcept
{
  const double henries = NonZeroOr(inductor.mValue, kMinInductanceH);
  const double v = NodeVoltage(solution, inductor.mNode1) - NodeVoltage(solution, inductor.mNode2);
  // With 1 mH, 10 us, 2 V and 0.5 A before: 0.01 * 2 + 0.5 = 0.52 A.
  return (timeStep / henries) * v + inductor.mCurrent1;
}

void AdvanceInductor(CircuitElement& inductor, const double* solution, double timeStep) noexcept
{
  inductor.mCurrent1 = InductorCurrentAfterStep(inductor, solution, timeStep);
}
