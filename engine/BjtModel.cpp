/*
 * Replaces a transistor by a linear companion for one Newton iteration, then moves its stored
 * voltages towards the solved ones. The stamp functions linearize at mNewtonState1 and
 * mNewtonState2 and add the result to the system. The update functions take the solution, write
 * both states back through MoveStates and return the larger change in volts, so the next stamp
 * starts from the new point.
 */
#include "BjtModel.h"

#include "ClampToRange.h"
#include "ExpTable.h"

#include <cmath>

namespace
{
constexpr double kCollectorLeakS = 1e-8;

// New junction and collector-emitter iterates from the solved voltages;
// returns the larger change.
double MoveStates(CircuitElement& bjt, double junction, double collectorEmitter) noexcept
{
  const double previousJunction = bjt.mNewtonState1;
  const double previousCe = bjt.mNewtonState2;
  double v = ClampToRange(junction, -0.8, 0.8);
  // Limits the exponential's growth: at the default Vt, 0.1 V already multiplies it by about 48.
  // From 0.6 V, a solved 0.75 V moves the state only to 0.7 V.
  if (std::fabs(v - previousJunction) > 0.1)
    v = v > previousJunction ? previousJunction + 0.1 : previousJunction - 0.1;
  bjt.mNewtonState1 = v;
  bjt.mNewtonState2 = ClampToRange(collectorEmitter, 0.0, 30.0);
  // Changes are measured after limiting, so a junction already at 0.8 V counts as unmoved when the
  // solution asks for 0.9 V.
  const double junctionChange = std::fabs(v - previousJunction);
  const double ceChange = std::fabs(bjt.mNewtonState2 - previousCe);
  return ceChange > junctionChange ? ceChange : junctionChange;
}

// Serves both polarities: a PNP reverses the controlling voltage and the current alike, so the
// signs cancel here and show only in the right-hand side.
void StampMatrix(const CircuitElement& bjt, const BjtCompanion& c, const StampTarget& system) noexcept
{
  const int32_t collector = bjt.mNode1;
  const int32_t base = bjt.mNode2;
  const int32_t emitter = bjt.mNode3;
  system.Conductance(base, emitter, c.mGpi);
  system.Conductance(collector, emitter, kCollectorLeakS);
  system.Transconductance(collector, emitter, base, c.mGm);
}
}  // namespace

BjtCompanion LinearizeBjt(const CircuitElement& bjt) noexcept
{
  const double is = bjt.mIs < 1e-30 ? 1e-30 : bjt.mIs;
  const double vt = bjt.mVt < 1e-6 ? 1e-6 : bjt.mVt;
  const double beta = bjt.mBeta < 1.0 ? 1.0 : bjt.mBeta;
  const double junction = bjt.mNewtonState1;
  const double collectorEmitter = bjt.mNewtonState2;

  const double u = 1.0 / vt;
  const double e = FastExp(u * junction);
  BjtCompanion c;
  c.mIc = (e - 1.0) * is;
  c.mGm = u * is * e;
  // The negated comparison also sends NaN to the floor.
  if (!(c.mGm > 1e-12))
    c.mGm = 1e-12;
  const double inverseBeta = 1.0 / beta;
  c.mGpi = c.mGm * inverseBeta;
  if (!(c.mGpi > 1e-12))
    c.mGpi = 1e-12;
  // Intercept of the tangent, computed with the floored mGm so that the line still passes through
  // mIc at the iterate.
  c.mIcEq = c.mIc - c.mGm * junction - kCollectorLeakS * collectorEmitter;
  c.mIbEq = c.mIc * inverseBeta - c.mGpi * junction;
  return c;
}

void StampNpn(const CircuitElement& npn, const StampTarget& system) noexcept
{
  const BjtCompanion c = LinearizeBjt(npn);
  StampMatrix(npn, c, system);
  system.SubRhs(npn.mNode2, c.mIbEq);
  system.SubRhs(npn.mNode1, c.mIcEq);
  // The emitter takes the opposite of the other two entries, so the companion sources add no net
  // current.
  system.AddRhs(npn.mNode3, c.mIcEq + c.mIbEq);
}

void StampPnp(const CircuitElement& pnp, const StampTarget& system) noexcept
{
  const BjtCompanion c = LinearizeBjt(pnp);
  StampMatrix(pnp, c, system);
  system.AddRhs(pnp.mNode2, c.mIbEq);
  system.AddRhs(pnp.mNode1, c.mIcEq);
  system.SubRhs(pnp.mNode3, c.mIcEq + c.mIbEq);
}

double UpdateNpn(CircuitElement& npn, const double* solution) noexcept
{
  const double vb = NodeVoltage(solution, npn.mNode2);
  const double ve = NodeVoltage(solution, npn.mNode3);
  const double vc = NodeVoltage(solution, npn.mNode1);
  return MoveStates(npn, vb - ve, vc - ve);
}

double UpdatePnp(CircuitElement& pnp, const double* solution) noexcept
{
  const double vb = NodeVoltage(solution, pnp.mNode2);
  const double ve = NodeVoltage(solution, pnp.mNode3);
  const double vc = NodeVoltage(solution, pnp.mNode1);
  // Reversed differences make a conducting PNP positive: emitter 9 V, base 8.4 V and collector 4 V
  // give 0.6 V and 5 V.
  return MoveStates(pnp, ve - vb, ve - vc);
}
