#include "OpAmpModel.h"

#include "ElementGuards.h"
#include "TanhApprox.h"

#include <cmath>
#include <limits>

OpAmpCompanion LinearizeOpAmp(const CircuitElement& opAmp) noexcept
{
  const double gain = opAmp.mOpenLoopGain;
  const double limit = NonZeroOr(opAmp.mOutputLimit, kMinOutputLimitV);
  const double vin = opAmp.mNewtonState1;
  OpAmpCompanion c;
  c.mSaturation = TanhApprox(gain * vin / limit);
  c.mEffectiveGain = (1.0 - c.mSaturation * c.mSaturation) * gain;
  if (!(c.mEffectiveGain > 0.001))
    c.mEffectiveGain = 0.001;
  c.mOffset = c.mSaturation * limit - c.mEffectiveGain * vin;
  return c;
}

void StampOpAmp(const CircuitElement& opAmp, const StampTarget& system) noexcept
{
  const OpAmpCompanion c = LinearizeOpAmp(opAmp);
  const int32_t branch = opAmp.mBranchRow1;
  const int32_t plus = opAmp.mNode1;
  const int32_t minus = opAmp.mNode2;
  const int32_t output = opAmp.mNode3;
  if (output > 0)
    system.At(branch, output - 1) += 1.0;
  if (plus > 0)
    system.At(branch, plus - 1) -= c.mEffectiveGain;
  if (minus > 0)
    system.At(branch, minus - 1) += c.mEffectiveGain;
  if (output > 0)
    system.At(output - 1, branch) += 1.0;
  system.mRhs[branch] += c.mOffset;
}

double UpdateOpAmp(CircuitElement& opAmp, const double* solution) noexcept
{
  const double vin = NodeVoltage(solution, opAmp.mNode1) - NodeVoltage(solution, opAmp.mNode2);
  // Two finite inputs near the largest double can differ by infinity; the
  // state then stays where it was (an infinite vin would make every later
  // linearization infinite) and the iteration does not count as converged.
  if (!std::isfinite(vin))
    return std::numeric_limits<double>::infinity();
  const double change = std::fabs(vin - opAmp.mNewtonState1);
  opAmp.mNewtonState1 = vin;
  return change;
}
