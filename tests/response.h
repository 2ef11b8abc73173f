#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

// Measurements of linear filters from outside: transfer functions, impulse responses and the
// frequencies where a response crosses a level or peaks.
namespace response {

inline std::complex<double> UnitDelay(double f, double rate) {
  return std::polar(1.0, -2.0 * std::numbers::pi * f / rate);
}

// Uniform noise in -1..1 from a fixed seed.
inline std::vector<double> Noise(int n, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::vector<double> x(n);
  for (double& v : x) v = uniform(generator);
  return x;
}

// Transfer function of a biquad with unnormalised coefficients a0..a2, b0..b2 at f Hz.
template <typename Section>
std::complex<double> Biquad(const Section& s, double f, double rate) {
  const std::complex<double> z1 = UnitDelay(f, rate);
  return (s.b0 + (s.b1 + s.b2 * z1) * z1) / (s.a0 + (s.a1 + s.a2 * z1) * z1);
}

// Fourier transform of an impulse response at f Hz.
inline std::complex<double> Dft(const std::vector<double>& h, double f, double rate) {
  std::complex<double> sum = 0.0;
  for (std::size_t n = 0; n < h.size(); ++n) {
    sum += h[n] * std::polar(1.0, -2.0 * std::numbers::pi * (f / rate) * static_cast<double>(n));
  }
  return sum;
}

// The first n outputs of a one-in, one-out step function fed a unit impulse.
template <typename Step>
std::vector<double> Impulse(Step step, int n) {
  std::vector<double> h;
  for (int i = 0; i < n; ++i) h.push_back(step(i == 0 ? 1.0 : 0.0));
  return h;
}

inline double Db(std::complex<double> gain) { return 20.0 * std::log10(std::abs(gain)); }

// Where a function that is monotonic on [lo, hi] crosses a level.
template <typename F>
double Crossing(F f, double lo, double hi, double level) {
  const bool rising = f(hi) > f(lo);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if ((f(mid) < level) == rising) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

// Where a function that is unimodal on [lo, hi] has its maximum (golden-section search).
template <typename F>
double Peak(F f, double lo, double hi) {
  const double r = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 200; ++i) {
    const double left = hi - r * (hi - lo);
    const double right = lo + r * (hi - lo);
    if (f(left) < f(right)) {
      lo = left;
    } else {
      hi = right;
    }
  }
  return 0.5 * (lo + hi);
}

// The largest value of f over [lo, hi], sampled in the given step.
template <typename F>
double MaxOver(F f, double lo, double hi, double step) {
  double best = f(lo);
  for (double x = lo + step; x <= hi; x += step) best = std::max(best, f(x));
  return best;
}

}  // namespace response
