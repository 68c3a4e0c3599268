#pragma once

#include "ElementType.h"

#include <cstdint>

// One element of a netlist: its kind, up to four terminals (1-based node
// numbers, 0 or below is ground), its value, the branch-current rows the
// solver gives it, and the companion and Newton states that the time step
// carries from sample to sample. Every adder fills the model parameters of
// all kinds with the defaults below, whatever kind it adds.
struct CircuitElement
{
  ElementType mKind = kResistor;
  int32_t mNode1 = 0;
  int32_t mNode2 = 0;
  int32_t mNode3 = 0;
  int32_t mNode4 = 0;
  double mValue = 0.0;      // ohms, farads, henries or volts by kind
  int32_t mBranchRow1 = -1; // 0-based first branch-current unknown; -1 until numbered
  int32_t mBranchRow2 = -1; // 0-based transformer secondary current; -1 otherwise
  bool mDrivenByInput = false; // voltage source: takes the step's input sample as its voltage

  // Companion-model and Newton states (start at 0 when the element is added).
  double mPrevVoltage = 0.0;  // capacitor: V(mNode1) - V(mNode2) at the end of the last step, V
  double mCurrent1 = 0.0;     // inductor current / transformer primary current, A
  double mCurrent2 = 0.0;     // transformer secondary current, A
  double mNewtonState1 = 0.0; // diode Vd, BJT Vbe (Veb), JFET Vgs, triode Vgk, op-amp vin, transformer j1
  double mNewtonState2 = 0.0; // BJT Vce (Vec), JFET Vds, triode Vpk, transformer j2

  // Model parameters.
  double mIs = 2.52e-9;          // saturation current, A (diode, BJT)
  double mVt = 0.02585;          // thermal voltage, V (diode, BJT)
  double mEmission = 1.75;       // emission coefficient (diode)
  double mBeta = 200.0;          // BJT current gain
  double mJfetBeta = 0.001;      // JFET transconductance parameter, A/V^2
  double mJfetVto = -2.0;        // JFET pinch-off voltage, V
  double mMu = 100.0;            // triode amplification factor
  double mEx = 1.4;              // triode plate-current exponent
  double mKG1 = 1060.0;          // triode plate-current divisor
  double mGridOffset = 0.0;      // triode: added to mMu * Vgk, V
  double mOpenLoopGain = 1e5;    // op-amp open-loop gain
  double mOutputLimit = 15.0;    // op-amp output saturation voltage, V
  double mTurns1 = 1.0;          // transformer primary turns
  double mTurns2 = 2.0;          // transformer secondary turns
  double mWindingInductance = 0.5; // transformer winding inductance, H
  double mCoreIsat = 0.002;      // transformer core saturation current, A
  double mCoupling = 0.999;      // transformer coupling coefficient
};
