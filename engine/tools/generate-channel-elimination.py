#!/usr/bin/env python3
"""Writes engine/ChannelElimination.cpp: the structured elimination of the
compressor channel's system, written out for its usual pivot orders.

The pattern of possible non-zeros follows from the channel's netlist (the
table below, the same as CompressorChannel's constructor builds). For each
pivot order the script runs the elimination symbolically, as
StructuredElimination records its plans, and emits straight-line code: the
pivot search over the candidates, the check of the expected pivot, the row
updates over the union of both rows' patterns, and the back substitution
with the dense rule for rows whose running sum touches zero. The program
checks at run time that the solver's pattern equals the one here.

Run:  python3 engine/tools/generate-channel-elimination.py
With --check it writes nothing and fails when the file is not what it
would write (a test runs it so).
"""

import os
import sys

NODES = 8
# (kind, node a, node b) in element order; kinds: V source, C, R, D diode.
NETLIST = [
    ("V", 1, 0), ("C", 1, 2), ("R", 2, 3), ("R", 3, 0), ("V", 7, 0), ("V", 8, 0),
    ("R", 7, 4), ("R", 8, 5), ("D", 4, 3), ("D", 4, 0), ("D", 3, 5), ("D", 0, 5),
    ("C", 3, 6), ("R", 6, 0),
]
# Pivot positions per column, as the dense search picks them: up to about
# 100 kHz the input source row takes column 0; above, the input capacitor's
# conductance beats it.
ORDERS = {
    "Low": [8, 1, 2, 3, 4, 5, 9, 10, 8, 9, 10],
    "High": [0, 8, 2, 3, 4, 5, 9, 10, 8, 9, 10],
}


def pattern():
    n = NODES + sum(1 for e in NETLIST if e[0] == "V")
    rows = [0] * n
    for i in range(NODES):
        rows[i] |= 1 << i
    branch = NODES
    for kind, a, b in NETLIST:
        if kind == "V":
            for node in (a, b):
                if node > 0:
                    rows[node - 1] |= 1 << branch
                    rows[branch] |= 1 << (node - 1)
            branch += 1
        else:
            if a > 0:
                rows[a - 1] |= 1 << (a - 1)
            if b > 0:
                rows[b - 1] |= 1 << (b - 1)
            if a > 0 and b > 0:
                rows[a - 1] |= 1 << (b - 1)
                rows[b - 1] |= 1 << (a - 1)
    return n, rows


def bits(mask):
    j = 0
    while mask:
        if mask & 1:
            yield j
        mask >>= 1
        j += 1


class Column:
    """One column of the symbolic elimination for a given pivot order."""

    def __init__(self, k, row_at_k, candidates, pivot, pivot_row, updates):
        self.k = k
        self.row_at_k = row_at_k      # row at position k before the exchange
        self.candidates = candidates  # (row, position) below k with the column in their pattern
        self.pivot = pivot            # position of the pivot
        self.pivot_row = pivot_row
        self.updates = updates        # (row, position, columns, pivot row's columns)


def walk(order, n, pat):
    """The elimination run on the pattern alone, as StructuredElimination
    records its plans: the columns, the back substitution's rows with their
    columns above the diagonal, and every entry the plan may write."""
    masks = list(pat)
    row_at = list(range(n))
    columns = []
    for k in range(n):
        bit = 1 << k
        candidates = [(row_at[p], p) for p in range(k + 1, n) if masks[row_at[p]] & bit]
        row_at_k = row_at[k]
        piv = order[k]
        row_at[k], row_at[piv] = row_at[piv], row_at[k]
        pr = row_at[k]
        above = ~((2 << k) - 1)
        piv_cols = masks[pr] & above
        updates = []
        for p in range(k + 1, n):
            r = row_at[p]
            if masks[r] & bit:
                updates.append((r, p, (masks[r] & above) | piv_cols, piv_cols))
                masks[r] |= piv_cols
        columns.append(Column(k, row_at_k, candidates, piv, pr, updates))
    back = [(i, row_at[i], list(bits(masks[row_at[i]] & ~((2 << i) - 1)))) for i in range(n)]
    touched = [r * n + j for r in range(n) for j in bits(masks[r])]
    return columns, back, touched


def plan_code(name, order, n, pat):
    columns, back, _ = walk(order, n, pat)
    out = []
    w = out.append
    w(f"LinearSolveResult Solve{name}(double* a, double* b, double* x, PlanExit& exit) noexcept")
    w("{")
    w("  bool finiteFactors = true;")
    for c in columns:
        k = c.k
        w(f"  // Column {k}: pivot expected at position {c.pivot}.")
        w("  {")
        w(f"    double maxMagnitude = std::fabs(a[{c.row_at_k * n + k}]);")
        w(f"    int32_t best = {k};")
        for r, p in c.candidates:
            w(f"    if (std::fabs(a[{r * n + k}]) > maxMagnitude)")
            w("    {")
            w(f"      maxMagnitude = std::fabs(a[{r * n + k}]);")
            w(f"      best = {p};")
            w("    }")
        w("    if (maxMagnitude < 1e-12)")
        w("      return LinearSolveResult::kSingular;")
        w(f"    if (best != {c.pivot})")
        w(f"      return exit.Leave({k}, best, finiteFactors);")
        if c.pivot != k:
            w(f"    std::swap(b[{k}], b[{c.pivot}]);")
        pr = c.pivot_row
        if c.updates:
            w(f"    const double inv = 1.0 / a[{pr * n + k}];")
            w(f"    const double pivotRhs = b[{k}];")
        for r, p, cols, piv_cols in c.updates:
            w(f"    if (const double e = a[{r * n + k}]; e != 0.0)")
            w("    {")
            w("      const double f = e * inv;")
            w("      finiteFactors = finiteFactors && std::fabs(f) <= kLargest;")
            for j in bits(cols):
                if piv_cols & (1 << j):
                    w(f"      a[{r * n + j}] = a[{r * n + j}] - f * a[{pr * n + j}];")
                else:
                    # The pivot row holds +0 here: v - f * (+0) is v unless
                    # v is -0 or subnormal (or read as zero when denormals
                    # are flushed); only then is the update made.
                    w(f"      if (std::fabs(a[{r * n + j}]) < kSmallest)")
                    w(f"        a[{r * n + j}] = a[{r * n + j}] - f * a[{pr * n + j}];")
            w(f"      b[{p}] = b[{p}] - f * pivotRhs;")
            w("    }")
        w("  }")
    w("  if (!finiteFactors)")
    w("    return LinearSolveResult::kNotFinite;")
    w("  // Back substitution.")
    for i, r, cols in reversed(back):
        w("  {")
        w(f"    double s = b[{i}];")
        if i < n - 1:
            # Columns above the diagonal outside the pattern still count
            # where the running sum is zero: the dense rule for the row.
            w("    bool touchedZero = s == 0.0;")
            for j in cols:
                w(f"    s = s - a[{r * n + j}] * x[{j}];")
                w("    touchedZero = touchedZero || s == 0.0;")
            w("    if (touchedZero)")
            w("    {")
            w("      // The dense rule over every column (every x so far is finite).")
            w(f"      s = b[{i}];")
            for j in range(i + 1, n):
                w(f"      if (a[{r * n + j}] != 0.0 || s == 0.0)")
                w(f"        s = s - a[{r * n + j}] * x[{j}];")
            w("    }")
        w(f"    x[{i}] = s / a[{r * n + i}];")
        w(f"    if (!std::isfinite(x[{i}]))")
        w("      return LinearSolveResult::kNotFinite;")
        w("  }")
    w("  return LinearSolveResult::kSolved;")
    w("}")
    return out


def pair_code(name, order, n, pat):
    """The same plan for two systems in lockstep, interleaved lane by lane:
    entry e of lane l at a[2 e + l]. A lane whose pivot differs, or whose
    pivot falls below the floor, stops both at that column (exit.mColumn);
    rows whose entry is zero are kept per lane; unknowns and factors that
    are not finite clear the lane's bit in the result."""
    columns, back, _ = walk(order, n, pat)
    out = []
    w = out.append
    A = lambda e: f"a + {2 * e}"
    w(f"int32_t SolvePair{name}(double* a, double* b, double* x, PlanExit& exit) noexcept")
    w("{")
    w("  Mask finite = AllLanes();")
    w("  const Lanes zero = Splat(0.0);")
    for c in columns:
        k = c.k
        piv = c.pivot
        w(f"  // Column {k}: pivot expected at position {piv} in both lanes.")
        w("  {")
        w(f"    Lanes maxMagnitude = Abs(Load({A(c.row_at_k * n + k)}));")
        w(f"    Mask expected = {'AllLanes()' if piv == k else 'NoLanes()'};")
        for r, p in c.candidates:
            w("    {")
            w(f"      const Lanes t = Abs(Load({A(r * n + k)}));")
            w("      const Mask greater = Greater(t, maxMagnitude);")
            w("      maxMagnitude = Select(greater, t, maxMagnitude);")
            if p == piv:
                w("      expected = Or(expected, greater);")
            else:
                w("      expected = AndNot(greater, expected);")
            w("    }")
        w("    if (LaneBits(AndNot(Less(maxMagnitude, Splat(1e-12)), expected)) != 3)")
        w("    {")
        w(f"      exit.mColumn = {k};")
        w("      return LaneBits(finite);")
        w("    }")
        if piv != k:
            w("    {")
            w(f"      const Lanes t = Load(b + {2 * k});")
            w(f"      Store(b + {2 * k}, Load(b + {2 * piv}));")
            w(f"      Store(b + {2 * piv}, t);")
            w("    }")
        pr = c.pivot_row
        if c.updates:
            w(f"    const Lanes inv = Div(Splat(1.0), Load({A(pr * n + k)}));")
            w(f"    const Lanes pivotRhs = Load(b + {2 * k});")
        for r, p, cols, piv_cols in c.updates:
            w("    {")
            w(f"      const Lanes e = Load({A(r * n + k)});")
            w("      const Mask kept = Equal(e, zero);")
            w("      const int32_t keptLanes = LaneBits(kept);")
            # The usual case, no lane kept, without the selects (which
            # would take the updated value in both lanes).
            for variant in ("all", "some"):
                if variant == "all":
                    w("      if (keptLanes == 0)")
                else:
                    w("      else if (keptLanes != 3)")
                w("      {")
                w("        const Lanes f = Mul(e, inv);")
                if variant == "all":
                    w("        finite = And(finite, Finite(f));")
                else:
                    w("        finite = And(finite, Or(kept, Finite(f)));")
                for j in bits(cols):
                    e1 = r * n + j
                    updated = f"Sub(Load({A(e1)}), Mul(f, Load({A(pr * n + j)})))"
                    if variant == "some":
                        updated = f"Select(kept, Load({A(e1)}), {updated})"
                    update = f"Store({A(e1)}, {updated});"
                    if piv_cols & (1 << j):
                        w(f"        {update}")
                    else:
                        w(f"        if (LaneBits(Less(Abs(Load({A(e1)})), Splat(kSmallest))) != 0)")
                        w(f"          {update}")
                updated = f"Sub(Load(b + {2 * p}), Mul(f, pivotRhs))"
                if variant == "some":
                    updated = f"Select(kept, Load(b + {2 * p}), {updated})"
                w(f"        Store(b + {2 * p}, {updated});")
                w("      }")
            w("    }")
        w("  }")
    w("  // Back substitution.")
    for i, r, cols in reversed(back):
        w("  {")
        w(f"    Lanes s = Load(b + {2 * i});")
        if i < n - 1:
            w("    Mask touchedZero = Equal(s, zero);")
            for j in cols:
                w(f"    s = Sub(s, Mul(Load({A(r * n + j)}), Load(x + {2 * j})));")
                w("    touchedZero = Or(touchedZero, Equal(s, zero));")
            w("    if (LaneBits(touchedZero) != 0)")
            w("    {")
            w("      // The dense rule over every column, for both lanes.")
            w(f"      s = Load(b + {2 * i});")
            for j in range(i + 1, n):
                w("      {")
                w(f"        const Lanes entry = Load({A(r * n + j)});")
                w("        const Mask applied = Or(NotEqual(entry, zero), Equal(s, zero));")
                w(f"        s = Select(applied, Sub(s, Mul(entry, Load(x + {2 * j}))), s);")
                w("      }")
            w("    }")
        w(f"    const Lanes xi = Div(s, Load({A(r * n + i)}));")
        w(f"    Store(x + {2 * i}, xi);")
        w("    finite = And(finite, Finite(xi));")
        w("  }")
    w("  return LaneBits(finite);")
    w("}")
    return out


def main():
    n, pat = pattern()
    lines = []
    w = lines.append
    w("// Generated by engine/tools/generate-channel-elimination.py; do not edit.")
    w("// The structured elimination of the compressor channel's system (11")
    w("// unknowns) for its usual pivot orders, written out: see the script and")
    w("// StructuredElimination.h for what is left out and why that is exact.")
    w("")
    w('#include "ChannelElimination.h"')
    w("")
    w('#include "Lanes.h"')
    w("")
    w("#include <cmath>")
    w("#include <limits>")
    w("#include <utility>")
    w("")
    w("namespace")
    w("{")
    w("constexpr double kLargest = std::numeric_limits<double>::max();")
    w("constexpr double kSmallest = std::numeric_limits<double>::min();  // smallest normal double")
    w("")
    for name, order in ORDERS.items():
        lines.extend(plan_code(name, order, n, pat))
        _, _, touched = walk(order, n, pat)
        w("")
        w(f"void Restore{name}(const double* original, double* a) noexcept")
        w("{")
        for t in touched:
            w(f"  a[{t}] = original[{t}];")
        w("}")
        w("")
    lines.extend(pair_code("Low", ORDERS["Low"], n, pat))
    w("")
    _, _, touched_low = walk(ORDERS["Low"], n, pat)
    # The lockstep step loads a pair's matrices into a buffer that keeps +0
    # outside these entries: every entry of the pattern must be among them.
    assert all(r * n + j in set(touched_low) for r in range(n) for j in bits(pat[r]))
    w("void RestorePairLow(const double* first, const double* second, double* a) noexcept")
    w("{")
    for t in touched_low:
        w(f"  Store(a + {2 * t}, Pair(first[{t}], second[{t}]));")
    w("}")
    w("")
    w("constexpr int32_t kPivotsLow[] = {" + ", ".join(map(str, ORDERS["Low"])) + "};")
    w("constexpr int32_t kPivotsHigh[] = {" + ", ".join(map(str, ORDERS["High"])) + "};")
    w("}  // namespace")
    w("")
    w("const uint64_t kChannelPattern[kChannelSize] = {" + ", ".join(f"0x{m:x}u" for m in pat) + "};")
    w("")
    w("const ChannelPlan kChannelPlans[kChannelPlanCount] = {")
    for name in ORDERS:
        w(f"    {{Solve{name}, Restore{name}, kPivots{name}}},")
    w("};")
    w("")
    w("const ChannelPairPlan kChannelPairPlan = {SolvePairLow, RestorePairLow, 0};")
    text = "\n".join(lines) + "\n"
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ChannelElimination.cpp")
    if "--check" in sys.argv[1:]:
        with open(path) as f:
            if f.read() != text:
                sys.exit("engine/ChannelElimination.cpp is not what the generator writes")
        return
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
