#pragma once

#include <sleef.h>

#include "Lanes.h"

// The signal chain's elementary functions. The C library picks its code by CPU, so its results
// differ between machines; SLEEF's deterministic forms (within 1 ULP, no fused multiply-add) give
// the same bits everywhere and at every vector width.
inline double Exp(double x) noexcept { return Sleef_cinz_expd1_u10purec(x); }
inline double Tan(double x) noexcept { return Sleef_cinz_tand1_u10purec(x); }
inline double Tanh(double x) noexcept { return Sleef_cinz_tanhd1_u10purec(x); }
inline double Exp10(double x) noexcept { return Sleef_cinz_exp10d1_u10purec(x); }

// Two lanes at once; the SSE2 form is on every x86-64 and gives the scalar form's bits.
inline Pair Tanh(Pair x) noexcept { return Sleef_cinz_tanhd2_u10sse2(x); }
