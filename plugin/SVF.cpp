#include "SVF.h"

#include "Math.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kInputDamping = 1.25;
constexpr double kShelfDamping = 1.9723865877712032;

// The constant in every lane.
template <typename T>
T Splat(double value) noexcept {
  return T{} + value;
}

// At half the rate tan reaches pi / 2 and beyond it turns negative, which makes the section unstable;
// no frequency of the chain comes near the limit at 44.1 kHz and above.
template <typename T>
T Prewarp(T f, T rate) noexcept {
  const T limit = 0.49 * rate;
  const T limited = limit < f ? limit : f;
  return Tan((limited / rate) * kPi);
}

template <typename T>
void SetDamping(BasicSVF<T>& s, T g, T k) noexcept {
  s.a1 = 1.0 / (g * (g + k) + 1.0);
  s.a2 = g * s.a1;
  s.a3 = g * s.a2;
}

// The input filters have no gain and one damping; only their output weights differ.
template <typename T>
void SetInputFilter(BasicSVF<T>& s, T g, double m0, double m1, double m2) noexcept {
  s.A = Splat<T>(1.0);
  s.sqrtA = Splat<T>(1.0);
  SetDamping(s, g, Splat<T>(kInputDamping));
  s.m0 = Splat<T>(m0);
  s.m1 = Splat<T>(m1);
  s.m2 = Splat<T>(m2);
}

}  // namespace

template <typename T>
void BasicSVF<T>::CalcHighpass(T f, T rate) noexcept {
  SetInputFilter(*this, Prewarp(f, rate), 1.0, -kInputDamping, -1.0);
}

template <typename T>
void BasicSVF<T>::CalcLowpass(T f, T rate) noexcept {
  SetInputFilter(*this, Prewarp(f, rate), 0.0, 0.0, 1.0);
}

template <typename T>
void BasicSVF<T>::CalcLowShelf(T f, T rate, T gainDb) noexcept {
  A = Exp10(gainDb / 40.0);
  sqrtA = Sqrt(A);
  SetDamping(*this, Prewarp(f, rate) / sqrtA, Splat<T>(kShelfDamping));
  m0 = Splat<T>(1.0);
  m1 = (A - 1.0) * kShelfDamping;
  m2 = A * A - 1.0;
}

template <typename T>
void BasicSVF<T>::CalcBell(T f, T rate, T gainDb, T q) noexcept {
  A = Exp10(gainDb / 40.0);
  sqrtA = Sqrt(A);
  const T k = 1.0 / (q * A);
  SetDamping(*this, Prewarp(f, rate), k);
  m0 = Splat<T>(1.0);
  m1 = k * (A * A - 1.0);
  m2 = Splat<T>(0.0);
}

template <typename T>
void BasicSVF<T>::CalcHighShelf(T f, T rate, T gainDb) noexcept {
  A = Exp10(gainDb / 40.0);
  sqrtA = Sqrt(A);
  SetDamping(*this, Prewarp(f, rate) * sqrtA, Splat<T>(kShelfDamping));
  m0 = A * A;
  m1 = A * ((1.0 - A) * kShelfDamping);
  m2 = 1.0 - A * A;
}

template struct BasicSVF<double>;
template struct BasicSVF<Pair>;
