#pragma once

#include <cstdint>

// View of one linear system A x = b (N by N, row-major) for the stamps of
// the element models. Node numbers are 1-based and address row/column k - 1;
// anything addressed through a node of 0 or below (ground) is skipped.
// Branch rows are 0-based and address themselves.
struct StampTarget
{
  double* mMatrix = nullptr;
  double* mRhs = nullptr;
  int32_t mSize = 0;

  // Matrix entry at 0-based row r, column c.
  double& At(int32_t r, int32_t c) const noexcept
  {
    return mMatrix[static_cast<int64_t>(r) * mSize + c];
  }

  // Conductance g (siemens) between nodes a and b, in the fixed order
  // [a,a] += g, [b,b] += g, [a,b] -= g, [b,a] -= g.
  void Conductance(int32_t a, int32_t b, double g) const noexcept
  {
    if (a > 0)
      At(a - 1, a - 1) += g;
    if (b > 0)
      At(b - 1, b - 1) += g;
    if (a > 0 && b > 0)
    {
      At(a - 1, b - 1) -= g;
      At(b - 1, a - 1) -= g;
    }
  }

  // Transconductance gm: current from node c to node e controlled by the
  // voltage V(b) - V(e), in the order [c,b] += gm, [c,e] -= gm, [e,b] -= gm,
  // [e,e] += gm.
  void Transconductance(int32_t c, int32_t e, int32_t b, double gm) const noexcept
  {
    if (c > 0 && b > 0)
      At(c - 1, b - 1) += gm;
    if (c > 0 && e > 0)
      At(c - 1, e - 1) -= gm;
    if (e > 0 && b > 0)
      At(e - 1, b - 1) -= gm;
    if (e > 0)
      At(e - 1, e - 1) += gm;
  }

  void AddRhs(int32_t node, double value) const noexcept
  {
    if (node > 0)
      mRhs[node - 1] += value;
  }

  void SubRhs(int32_t node, double value) const noexcept
  {
    if (node > 0)
      mRhs[node - 1] -= value;
  }
};

// Voltage of node k in a solution vector: solution[k - 1], 0.0 for ground.
inline double NodeVoltage(const double* solution, int32_t node) noexcept
{
  return node > 0 ? solution[node - 1] : 0.0;
}
