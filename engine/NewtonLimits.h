#pragma once

#include <cstdint>

// Newton-Raphson limits of the time step.
constexpr int32_t kMaxNewtonSolves = 10;
// Largest change of any element's Newton state (volts for junctions, a
// relative measure for transformer currents) below which the iteration
// counts as converged.
constexpr double kNewtonTolerance = 1e-4;
