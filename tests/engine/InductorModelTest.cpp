#include "CircuitSolver.h"
#include "InductorModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(InductorModel, BackwardEulerCurrentUpdate)
{
  // 1 H carrying 1 mA with 1 V across, dt = 1/44100 s: i = 1e-3 + dt / L * 1 V.
  CircuitElement inductor;
  inductor.mKind = kInductor;
  inductor.mNode1 = 1;
  inductor.mNode2 = 0;
  inductor.mValue = 1.0;
  inductor.mCurrent1 = 1e-3;
  const std::vector<double> solution = {1.0};
  AdvanceInductor(inductor, solution.data(), 1.0 / 44100.0);
  EXPECT_NEAR(inductor.mCurrent1, 1.0227e-3, 1e-7);
}

// Series RL driven by a step of V volts: the current rises as
// (V / R)(1 - exp(-t R / L)). Backward Euler has the exact discrete solution
// (V / R)(1 - (1 + dt R / L)^-n), which the solver must follow to rounding;
// it lags the analogue curve by at most about dt / (2 e tau) = 0.42 % of the
// final current for tau = 1 ms (44.1 samples).
TEST(InductorModel, RlStepResponseFollowsExponential)
{
  struct Case
  {
    double volts, ohms, henries;
  };
  const Case cases[] = {{1.0, 1000.0, 1.0}, {2.0, 100.0, 0.1}, {-5.0, 4700.0, 4.7}};
  for (const Case& c : cases)
  {
    CircuitSolver s;
    s.mGmin = 0.0;  // the closed forms have no leak to ground
    s.mNodeCount = 2;
    s.AddVoltageSource(1, c.volts);
    s.AddResistor(1, 2, c.ohms);
    s.AddInductor(2, 0, c.henries);
    s.Finalize();
    EXPECT_FALSE(s.mHasNonlinear) << "RL circuit is linear";
    const double dt = s.mTimeStep;
    const double tau = c.henries / c.ohms;
    const double final = c.volts / c.ohms;
    for (int n = 1; n <= 400; ++n)
    {
      s.Step(0.0, 2);
      const double current = s.mElements[2].mCurrent1;
      const double discrete = final * (1.0 - std::pow(1.0 + dt / tau, -n));
      const double analogue = final * (1.0 - std::exp(-n * dt / tau));
      ASSERT_NEAR(current, discrete, 1e-9 * std::fabs(final))
          << "backward-Euler RL current at step " << n << ", L " << c.henries;
      ASSERT_NEAR(current, analogue, 4.5e-3 * std::fabs(final))
          << "RL current against the exponential at step " << n << ", L " << c.henries;
    }
  }
}
