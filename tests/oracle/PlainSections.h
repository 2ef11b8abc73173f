#pragma once
// The oracle's own filter sections and smoother: one scalar object per channel, every field and
// step written out in the order of the chain's design, sharing nothing with the plug-in's lane
// types. Only SLEEF's deterministic scalar functions are common to both.
#include <sleef.h>

namespace plain
{
inline double Exp(double x) { return Sleef_cinz_expd1_u10purec(x); }
inline double Tan(double x) { return Sleef_cinz_tand1_u10purec(x); }
inline double Tanh(double x) { return Sleef_cinz_tanhd1_u10purec(x); }
inline double Exp10(double x) { return Sleef_cinz_exp10d1_u10purec(x); }

// One-pole smoother; a zero or subnormal result is flushed to +0.0.
struct Smoother
{
  double a = 0.9741597847140443;
  double b = 0.025840215285955703;
  double z = 0.0;

  double Tick(double target);
};

// Trapezoidal state-variable section.
struct SVF
{
  double a1 = 0.0, a2 = 0.0, a3 = 0.0;
  double m0 = 0.0, m1 = 0.0, m2 = 0.0;
  double A = 1.0, sqrtA = 1.0;
  double ic1eq = 0.0, ic2eq = 0.0;

  double Process(double v0);
  void CalcHighpass(double f, double rate);
  void CalcLowpass(double f, double rate);
  void CalcLowShelf(double f, double rate, double gainDb);
  void CalcBell(double f, double rate, double gainDb, double q);
  void CalcHighShelf(double f, double rate, double gainDb);
  void ClearState();
};

// Direct form I with the unnormalised a0 divided out on every sample: the band models' section.
struct BandModel
{
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  double a0 = 0.0, a1 = 0.0, a2 = 0.0, b0 = 0.0, b1 = 0.0, b2 = 0.0;

  double Process(double x);
  void ClearHistory();
};

// The circuit models, by the bilinear constant k; a position out of range changes nothing.
struct L73 : BandModel
{
  void Calc(double k, double pot, int position);
};

struct M73 : BandModel
{
  void Calc(double k, double pot, int position);
};

struct H73 : BandModel
{
  void Calc(double k, double pot);
};
} // namespace plain
