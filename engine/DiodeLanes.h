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
  Lanes e;
  bool interpolated = false;
  // The range tests and the table position stay in the lanes (no round
  // trip through memory on the Newton iteration's dependency chain).
  if (LaneBits(And(Greater(argument, Splat(kExpTableMin)), Less(argument, Splat(kExpTableMax)))) ==
      3)
  {
    const Lanes position = Mul(Add(argument, Splat(24.0)), Splat(kExpTableIntervalsPerUnit));
    int32_t i0 = 0;
    int32_t i1 = 0;
    const Lanes whole = Truncate(position, i0, i1);
    if (i0 < kExpTableSize - 1 && i1 < kExpTableSize - 1)
    {
      const Lanes fraction = Sub(position, whole);
      const Lanes below = Pair(gExpTable[i0], gExpTable[i1]);
      const Lanes above = Pair(gExpTable[i0 + 1], gExpTable[i1 + 1]);
      e = Add(Mul(Sub(above, below), fraction), below);
      interpolated = true;
    }
  }
  if (!interpolated)
  {
    alignas(16) double arguments[2];
    Store(arguments, argument);
    e = Pair(FastExp(arguments[0]), FastExp(arguments[1]));
  }

  const Lanes floor = Splat(1e-9);
  Lanes g = Mul(isG0, e);
  g = Select(Greater(g, floor), g, floor);  // !(g > 1e-9) takes the floor, NaN too
  conductance = g;
  current = Sub(Mul(Sub(e, Splat(1.0)), is), Mul(g, vd));
}
