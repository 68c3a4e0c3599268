#pragma once

#include "ExpTable.h"
#include "Lanes.h"

#include <cstdint>

// The diode companion of LinearizeDiode (DiodeModel.cpp) for two diodes at
// once, one per lane: each lane's G and Ieq are what LinearizeDiode gives
// for that lane's Vd, 1 / (n Vt), Is / (n Vt) and Is, bit for bit. The
// table exponential's interpolation runs in both lanes where both
// arguments lie inside the table, FastExp lane by lane otherwise.
inline void LinearizeDiodeLanes(Lanes vd, Lanes g0, Lanes isG0, Lanes is, Lanes& conductance,
                                Lanes& current) noexcept
{
  const Lanes argument = Mul(g0, vd);
  alignas(16) double arguments[2];
  Store(arguments, argument);
  Lanes e;
  bool interpolated = false;
  if (arguments[0] > kExpTableMin && arguments[0] < kExpTableMax &&
      arguments[1] > kExpTableMin && arguments[1] < kExpTableMax)
  {
    const Lanes position = Mul(Add(argument, Splat(24.0)), Splat(kExpTableIntervalsPerUnit));
    alignas(16) double positions[2];
    Store(positions, position);
    const int32_t i0 = static_cast<int32_t>(positions[0]);
    const int32_t i1 = static_cast<int32_t>(positions[1]);
    if (i0 < kExpTableSize - 1 && i1 < kExpTableSize - 1)
    {
      const Lanes fraction = Sub(position, Pair(static_cast<double>(i0), static_cast<double>(i1)));
      const Lanes below = Pair(gExpTable[i0], gExpTable[i1]);
      const Lanes above = Pair(gExpTable[i0 + 1], gExpTable[i1 + 1]);
      e = Add(Mul(Sub(above, below), fraction), below);
      interpolated = true;
    }
  }
  if (!interpolated)
    e = Pair(FastExp(arguments[0]), FastExp(arguments[1]));

  const Lanes floor = Splat(1e-9);
  Lanes g = Mul(isG0, e);
  g = Select(Greater(g, floor), g, floor);  // !(g > 1e-9) takes the floor, NaN too
  conductance = g;
  current = Sub(Mul(Sub(e, Splat(1.0)), is), Mul(g, vd));
}
