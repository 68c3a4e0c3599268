#pragma once

#include "LinearSolveResult.h"

#include <cstdint>

// The dense elimination of the circuit solver (partial pivoting, rows
// exchanged through `rows` only, fixed arithmetic order), continued from
// column fromColumn on a system whose earlier columns are eliminated, then
// the back substitution into x. A whole solve starts at column 0 with `rows`
// pointing at the rows of A in order. When `pivots` is given, pivots[k]
// receives the position chosen as pivot in each column k from fromColumn on.
LinearSolveResult ContinueDenseSolve(int32_t n, double** rows, double* rhs, double* x,
                                     int32_t fromColumn, int32_t* pivots) noexcept;
