#!/usr/bin/env python3
"""The longest chain of dependent operations through one solve of the
channel's usual written-out plan (engine/tools/generate-channel-elimination.py,
order "Low"), for given latencies in cycles: the floor of one solve's time
on a core that overlapped everything else. The pivot searches, zero tests
and finiteness tests only steer branches and are taken as predicted; the
subnormal-only updates are taken as not made.

Run:  python3 bench/channel-solve-critical-path.py [add mul div [memory]]
(defaults 3 3 13.5 0: add/subtract, multiply and divide latencies of the
core, and the extra latency of a value that goes through memory between
being written and read; about 7 when the compiler cannot keep it in a
register). Prints the chain from its end back to its start.
"""

import importlib.util
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
generator_file = importlib.util.spec_from_file_location(
    "generator", os.path.join(here, "..", "engine", "tools", "generate-channel-elimination.py"))
generator = importlib.util.module_from_spec(generator_file)
generator_file.loader.exec_module(generator)

args = [float(a) for a in sys.argv[1:]]
ADD, MUL, DIV, MEMORY = (args + [3.0, 3.0, 13.5, 0.0][len(args):])[:4]

n, pattern = generator.pattern()
columns, back, _ = generator.walk(generator.ORDERS["Low"], n, pattern)
ready = {}  # value -> cycle at which it is ready
cause = {}  # value -> (value it waited for, description)


def at(value):
    return ready.get(value, 0.0)


def latest(*values):
    return max(values, key=at)


def produce(value, inputs, latency, label):
    source = latest(*inputs)
    ready[value] = at(source) + latency
    cause[value] = (source, label)


for c in columns:
    k = c.k
    if c.pivot != k:  # the exchange of two right-hand-side entries costs nothing
        for d in (ready, cause):
            first, second = d.pop(("b", k), None), d.pop(("b", c.pivot), None)
            if second is not None:
                d[("b", k)] = second
            if first is not None:
                d[("b", c.pivot)] = first
    if not c.updates:
        continue
    pivot = ("a", c.pivot_row * n + k)
    produce(("inv", k), [pivot], DIV, f"1 / a[{pivot[1]}] (column {k})")
    for r, p, cols, pivot_cols in c.updates:
        factor = ("f", k, r)
        produce(factor, [("a", r * n + k), ("inv", k)], MUL, f"factor of row {r} in column {k}")
        for j in generator.bits(cols):
            if pivot_cols & (1 << j):
                product = ("p", k, r, j)
                produce(product, [factor, ("a", c.pivot_row * n + j)], MUL, "product")
                produce(("a", r * n + j), [product, ("a", r * n + j)], ADD + MEMORY,
                        f"a[{r * n + j}] -= f a[{c.pivot_row * n + j}]")
        product = ("q", k, r)
        produce(product, [factor, ("b", k)], MUL, "product")
        produce(("b", p), [product, ("b", p)], ADD + MEMORY, f"b[{p}] -= f b[{k}]")
for i, r, cols in reversed(back):
    s = ("b", i)
    for j in cols:
        product = ("t", i, j)
        produce(product, [("a", r * n + j), ("x", j)], MUL, f"a[{r * n + j}] x[{j}]")
        partial = ("s", i, j)
        produce(partial, [product, s], ADD, f"row {i} minus the term of x[{j}]")
        s = partial
    produce(("x", i), [s, ("a", r * n + i)], DIV + MEMORY, f"x[{i}] = sum / a[{r * n + i}]")

end = max(ready, key=at)
print(f"critical path: {at(end):.1f} cycles (add {ADD}, mul {MUL}, div {DIV}, memory {MEMORY})")
value = end
while value in cause:
    source, label = cause[value]
    print(f"  {at(value):7.1f}  {label}")
    value = source
