#include "SVF.h"

#include <algorithm>
#include <cmath>

#include "Math.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kInputDamping = 1.25;
constexpr double kShelfDamping = 1.9723865877712032;

// At half the rate tan reaches pi / 2 and beyond it turns negative, which makes the section unstable;
// no frequency of the chain comes near the limit at 44.1 kHz and above.
double Prewarp(double f, double rate) noexcept {
  const double limited = std::min(f, 0.49 * rate);
  return Tan((limited / rate) * kPi);
}

void SetDamping(SVF& s, double g, double k) noexcept {
  s.a1 = 1.0 / (g * (g + k) + 1.0);
  s.a2 = g * s.a1;
  s.a3 = g * s.a2;
}

}  // namespace

void SVF::CalcHighpass(double f, double rate) noexcept {
  A = 1.0;
  sqrtA = 1.0;
  SetDamping(*this, Prewarp(f, rate), kInputDamping);
  m0 = 1.0;
  m1 = -kInputDamping;
  m2 = -1.0;
}

void SVF::CalcLowpass(double f, double rate) noexcept {
  A = 1.0;
  sqrtA = 1.0;
  SetDamping(*this, Prewarp(f, rate), kInputDamping);
  m0 = 0.0;
  m1 = 0.0;
  m2 = 1.0;
}

void SVF::CalcLowShelf(double f, double rate, double gainDb) noexcept {
  A = Exp10(gainDb / 40.0);
  sqrtA = std::sqrt(A);
  SetDamping(*this, Prewarp(f, rate) / sqrtA, kShelfDamping);
  m0 = 1.0;
  m1 = (A - 1.0) * kShelfDamping;
  m2 = A * A - 1.0;
}

void SVF::CalcBell(double f, double rate, double gainDb, double q) noexcept {
  A = Exp10(gainDb / 40.0);
  sqrtA = std::sqrt(A);
  const double k = 1.0 / (q * A);
  SetDamping(*this, Prewarp(f, rate), k);
  m0 = 1.0;
  m1 = k * (A * A - 1.0);
  m2 = 0.0;
}

void SVF::CalcHighShelf(double f, double rate, double gainDb) noexcept {
  A = Exp10(gainDb / 40.0);
  sqrtA = std::sqrt(A);
  SetDamping(*this, Prewarp(f, rate) * sqrtA, kShelfDamping);
  m0 = A * A;
  m1 = A * ((1.0 - A) * kShelfDamping);
  m2 = 1.0 - A * A;
}
