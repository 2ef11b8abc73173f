#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include <immintrin.h>

// sleef.h declares the wider forms only for a build that targets them; this file is built for
// any x86-64 and calls each form only where the CPU has it.
#define __AVX__ 1
#define __AVX512F__ 1
#include <sleef.h>
#undef __AVX__
#undef __AVX512F__

#include "Math.h"

namespace {

using Vec2 = decltype(&Sleef_cinz_tanhd2_u10sse2);
using Vec4 = decltype(&Sleef_cinz_tanhd4_u10avx);
using Vec8 = decltype(&Sleef_cinz_tanhd8_u10avx512fnofma);

// The scalar form the chain calls, its extended-precision reference, and every vector form the
// chain may call instead. The library's own dispatchers are not among them: they pick the fused
// multiply-add forms where the CPU has them.
struct Function {
  const char* name;
  double (*scalar)(double);
  long double (*reference)(long double);
  Vec2 sse2, sse4;
  Vec4 avx;
  Vec8 avx512;
};

const Function kTanh{"tanh", Tanh, tanhl, Sleef_cinz_tanhd2_u10sse2, Sleef_cinz_tanhd2_u10sse4,
                     Sleef_cinz_tanhd4_u10avx, Sleef_cinz_tanhd8_u10avx512fnofma};
const Function kTan{"tan", Tan, tanl, Sleef_cinz_tand2_u10sse2, Sleef_cinz_tand2_u10sse4,
                    Sleef_cinz_tand4_u10avx, Sleef_cinz_tand8_u10avx512fnofma};
const Function kExp{"exp", Exp, expl, Sleef_cinz_expd2_u10sse2, Sleef_cinz_expd2_u10sse4,
                    Sleef_cinz_expd4_u10avx, Sleef_cinz_expd8_u10avx512fnofma};
const Function kExp10{"exp10", Exp10, exp10l, Sleef_cinz_exp10d2_u10sse2, Sleef_cinz_exp10d2_u10sse4,
                      Sleef_cinz_exp10d4_u10avx, Sleef_cinz_exp10d8_u10avx512fnofma};

// The argument arrays are padded to a multiple of eight lanes.
void Apply(Vec2 f, const std::vector<double>& x, std::vector<double>& y) {
  for (size_t i = 0; i < x.size(); i += 2) _mm_storeu_pd(&y[i], f(_mm_loadu_pd(&x[i])));
}

__attribute__((target("avx"))) void Apply(Vec4 f, const std::vector<double>& x,
                                          std::vector<double>& y) {
  for (size_t i = 0; i < x.size(); i += 4) _mm256_storeu_pd(&y[i], f(_mm256_loadu_pd(&x[i])));
}

__attribute__((target("avx512f"))) void Apply(Vec8 f, const std::vector<double>& x,
                                              std::vector<double>& y) {
  for (size_t i = 0; i < x.size(); i += 8) _mm512_storeu_pd(&y[i], f(_mm512_loadu_pd(&x[i])));
}

bool SameBits(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Distance from the reference in units of the last place of the result's binade; an overflow
// or a NaN counts as exact only where the reference rounds to the same.
long double UlpError(double result, long double reference) {
  constexpr long double kWrong = std::numeric_limits<long double>::infinity();
  if (std::isnan(reference)) return std::isnan(result) ? 0.0L : kWrong;
  const double rounded = static_cast<double>(reference);
  if (std::isinf(result) || std::isinf(rounded)) return result == rounded ? 0.0L : kWrong;
  const int exponent = result == 0.0 ? DBL_MIN_EXP - 1 : std::max(std::ilogb(result), DBL_MIN_EXP - 1);
  const long double ulp = std::ldexp(1.0L, exponent - (DBL_MANT_DIG - 1));
  return std::fabs(static_cast<long double>(result) - reference) / ulp;
}

// Every variant this CPU has gives the scalar form's bits, and the scalar form stays within
// 1.01 ULP of the reference; worst is the largest error seen.
void CheckVariants(const Function& f, std::vector<double> x, double& worst) {
  x.resize((x.size() + 7) / 8 * 8, 0.0);
  std::vector<double> scalar(x.size());
  for (size_t i = 0; i < x.size(); ++i) scalar[i] = f.scalar(x[i]);

  struct Variant {
    const char* name;
    bool present;
    std::function<void(std::vector<double>&)> apply;
  };
  const Variant variants[] = {
      {"d2_u10sse2", true, [&](auto& y) { Apply(f.sse2, x, y); }},
      {"d2_u10sse4", __builtin_cpu_supports("sse4.1") != 0, [&](auto& y) { Apply(f.sse4, x, y); }},
      {"d4_u10avx", __builtin_cpu_supports("avx") != 0, [&](auto& y) { Apply(f.avx, x, y); }},
      {"d8_u10avx512fnofma", __builtin_cpu_supports("avx512f") != 0,
       [&](auto& y) { Apply(f.avx512, x, y); }},
  };
  std::vector<double> y(x.size());
  for (const Variant& v : variants) {
    if (!v.present) continue;
    v.apply(y);
    for (size_t i = 0; i < x.size(); ++i)
      ASSERT_TRUE(SameBits(y[i], scalar[i]))
          << f.name << " " << v.name << "(" << x[i] << ") = " << y[i] << ", scalar " << scalar[i];
  }

  for (size_t i = 0; i < x.size(); ++i) {
    const double error = static_cast<double>(UlpError(scalar[i], f.reference(x[i])));
    EXPECT_LE(error, 1.01) << f.name << "(" << x[i] << ") = " << scalar[i];
    worst = std::max(worst, error);
  }
}

void ExpectVariantsAgree(const Function& f, const std::vector<double>& x) {
  double worst = 0.0;
  CheckVariants(f, x, worst);
  std::printf("%s: %zu arguments, at most %.4f ULP\n", f.name, x.size(), worst);
}

double Uniform(std::mt19937_64& g, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(g);
}

// 600000 draws from a fixed seed, each adding the arguments the chain computes from it.
template <typename AddArguments>
std::vector<double> Draw(unsigned seed, AddArguments add) {
  std::mt19937_64 g(seed);
  std::vector<double> x;
  for (int n = 0; n < 600000; ++n) add(g, x);
  return x;
}

// The waveshapers see x = v * drive, x^3 and x^4, with drives from -56 to +24 dB and levels
// from far below to well above full scale (the trim adds up to 24 dB).
TEST(Math, TanhOfTheWaveshapersArguments) {
  ExpectVariantsAgree(kTanh, Draw(1, [](auto& g, auto& x) {
    const double drive = Exp10(Uniform(g, -56.0, 24.0) / 20.0);
    const double level = Exp10(Uniform(g, -120.0, 30.0) / 20.0);
    const double s = (Uniform(g, -1.0, 1.0) < 0.0 ? -level : level) * drive;
    const double q = s * s;
    const double c = s * q;
    x.insert(x.end(), {s, c, s * c});
  }));
}

// The prewarp's (f / rate) * pi, up to the limit of 0.49 times the rate, at the host's rates and
// twice them.
TEST(Math, TanOfThePrewarp) {
  ExpectVariantsAgree(kTan, Draw(2, [](auto& g, auto& x) {
    const double rate = Uniform(g, 8000.0, 768000.0);
    const double f = std::min(std::pow(2.0, Uniform(g, 0.0, 20.0)), 0.49 * rate);
    x.push_back((f / rate) * 3.141592653589793);
  }));
}

// The smoothers' poles at every rate.
TEST(Math, ExpOfTheSmootherPoles) {
  ExpectVariantsAgree(kExp, Draw(3, [](auto& g, auto& x) {
    const double fs = Uniform(g, 8000.0, 384000.0);
    x.insert(x.end(), {-6.283185307179586 / (fs * 0.0001), -6.283185307179586 / (fs * 0.1)});
  }));
}

// Band gains at /40 and /20, Input's drives, Output and Trim.
TEST(Math, Exp10OfTheGainsAndDrives) {
  ExpectVariantsAgree(kExp10, Draw(4, [](auto& g, auto& x) {
    const double gainDb = Uniform(g, -18.0, 18.0);
    const double t = Uniform(g, 0.0, 100.0) / 100.0;
    x.insert(x.end(), {gainDb / 40.0, gainDb / 20.0, (24.0 + t * (-80.0)) / 20.0,
                       Uniform(g, -24.0, 24.0) / 20.0});
  }));
}

TEST(Math, EdgesGiveTheSameBitsEverywhere) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double denorm = std::numeric_limits<double>::denorm_min();
  std::vector<double> edges;
  for (double e : {0.0, 1e-300, DBL_MIN, denorm, 1e-310, 0.5, 1.0, 19.1, 22.0, 100.0, 300.0,
                   308.25, 308.26, 709.78, 709.79, 745.2, 1e10, 1e22, 1e300, DBL_MAX, inf, nan})
    edges.insert(edges.end(), {e, -e});
  for (const Function* f : {&kTanh, &kTan, &kExp, &kExp10}) ExpectVariantsAgree(*f, edges);
}

}  // namespace
