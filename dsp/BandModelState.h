#pragma once

// Direct form I section shared by the band models. The coefficients stay unnormalised: the output is
// divided by a0 on every sample, which keeps the models' results exact to the bit.
struct BandModelState {
  double xn = 0.0;
  double yn = 0.0;
  double x1 = 0.0;
  double x2 = 0.0;
  double y1 = 0.0;
  double y2 = 0.0;
  double a0 = 0.0;
  double a1 = 0.0;
  double a2 = 0.0;
  double b0 = 0.0;
  double b1 = 0.0;
  double b2 = 0.0;

  double Process(double x) noexcept {
    const double y = ((((b0 * x + b1 * x1) + b2 * x2) - a1 * y1) - a2 * y2) / a0;
    xn = x;
    yn = y;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

  // Inputs and outputs back to silence; the coefficients stay.
  void ClearHistory() noexcept {
    xn = yn = x1 = x2 = y1 = y2 = 0.0;
  }
};
