#pragma once

#include <emmintrin.h>
#include <sleef.h>

#include <cmath>

#include "Lanes.h"

// The signal chain's elementary functions. The C library picks its code by CPU, so its results
// differ between machines; SLEEF's deterministic forms (within 1 ULP, no fused multiply-add) give
// the same bits everywhere and at every vector width.
inline double Exp(double x) noexcept { return Sleef_cinz_expd1_u10purec(x); }
inline double Tan(double x) noexcept { return Sleef_cinz_tand1_u10purec(x); }
inline double Tanh(double x) noexcept { return Sleef_cinz_tanhd1_u10purec(x); }
inline double Exp10(double x) noexcept { return Sleef_cinz_exp10d1_u10purec(x); }

// Correctly rounded, so every form gives the same bits.
inline double Sqrt(double x) noexcept { return std::sqrt(x); }
inline Pair Sqrt(Pair x) noexcept { return _mm_sqrt_pd(x); }

// Two lanes at once; the SSE2 forms are on every x86-64 and give the scalar forms' bits.
inline Pair Tan(Pair x) noexcept { return Sleef_cinz_tand2_u10sse2(x); }
inline Pair Tanh(Pair x) noexcept { return Sleef_cinz_tanhd2_u10sse2(x); }
inline Pair Exp10(Pair x) noexcept { return Sleef_cinz_exp10d2_u10sse2(x); }
