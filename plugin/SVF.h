#pragma once

// Trapezoidal (topology-preserving) state-variable filter section. The coefficient modes run once
// per block and keep the integrator states, so a section changes mode or setting without a click.
struct SVF {
  double a1 = 0.0;
  double a2 = 0.0;
  double a3 = 0.0;
  double m0 = 0.0;
  double m1 = 0.0;
  double m2 = 0.0;
  double A = 1.0;
  double sqrtA = 1.0;
  double ic1eq = 0.0;
  double ic2eq = 0.0;
  double lastV1 = 0.0;
  double lastV2 = 0.0;
  double lastV3 = 0.0;

  void CalcHighpass(double f, double rate) noexcept;
  void CalcLowpass(double f, double rate) noexcept;
  void CalcLowShelf(double f, double rate, double gainDb) noexcept;
  void CalcBell(double f, double rate, double gainDb, double q) noexcept;
  void CalcHighShelf(double f, double rate, double gainDb) noexcept;

  double Process(double v0) noexcept {
    const double v3 = v0 - ic2eq;
    const double v1 = a1 * ic1eq + a2 * v3;
    const double v2 = (ic2eq + a2 * ic1eq) + a3 * v3;
    ic1eq = (v1 + v1) - ic1eq;
    ic2eq = (v2 + v2) - ic2eq;
    lastV1 = v1;
    lastV2 = v2;
    lastV3 = v3;
    return (m0 * v0 + m1 * v1) + m2 * v2;
  }

  // Integrators and the last tick's values back to silence; the coefficients stay.
  void ClearState() noexcept {
    ic1eq = ic2eq = lastV1 = lastV2 = lastV3 = 0.0;
  }
};
