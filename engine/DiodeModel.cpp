#include "DiodeModel.h"

#include "ExpTable.h"

#include <cmath>

DiodeCompanion LinearizeDiode(const CircuitElement& diode) noexcept
{
  const double vd = diode.mNewtonState1;
  const double g0 = 1.0 / (diode.mEmission * diode.mVt);  // 1/V; about 22.1056 for n 1.75
  const double e = FastExp(g0 * vd);
  double g = diode.mIs * g0 * e;
  if (!(g > 1e-9))
    g = 1e-9;  // keeps a reverse-biased diode (and a NaN slope) from leaving a node floating
  DiodeCompanion companion;
  companion.mConductance = g;
  // Using the floored g here makes g * vd plus this current equal the diode current at vd, so the
  // floor alters only the slope.
  companion.mCurrent = (e - 1.0) * diode.mIs - g * vd;
  return companion;
}

void StampDiode(const CircuitElement& diode, const StampTarget& system) noexcept
{
  const DiodeCompanion companion = LinearizeDiode(diode);
  system.Conductance(diode.mNode1, diode.mNode2, companion.mConductance);
  system.SubRhs(diode.mNode1, companion.mCurrent);
  system.AddRhs(diode.mNode2, companion.mCurrent);
}
