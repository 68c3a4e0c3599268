#pragma once

// Outcome of one linear solve of the circuit's system.
enum class LinearSolveResult
{
  kSolved,     // every unknown finite
  kSingular,   // a pivot magnitude fell below 1e-12
  kNotFinite,  // an unknown is (or would have come out) infinite or NaN
};
