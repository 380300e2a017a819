#pragma once
// The braced modules of a row of n modules: the odd ones of an odd row, and for an even row the
// odd ones of the left half mirrored in the right half, so that the bracing is symmetric.

// A facade or a roof band braces at most this many modules.
constexpr int kMaxContraventados = 50;

// The count, and the indices (from 0, left to right) of the braced modules in indices, which
// holds kMaxContraventados places. n of 0 or less gives 0.
int RegraContravento(int n, int* indices);
