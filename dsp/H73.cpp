#include "H73.h"

namespace {

// The primed constants (suffix p) stand where the prototype has a doubled constant. They are stored
// values of their own, not twice their partners, which they match only to about fifteen digits.
constexpr double U = 5.68570106117114e-11;
constexpr double V = 2.42315123226797e-6;
constexpr double W = 9.90879243374448e-10;
constexpr double X = 6.81147611116674e-10;
constexpr double Y = 0.00351832443758613;
constexpr double U2 = 3.66592877326021e-10;
constexpr double V2 = 2.42319969529262e-6;
constexpr double W2 = 3.71429601811122e-10;
constexpr double X2 = 6.81161234068896e-10;
constexpr double Y2 = 0.00351839480407488;
constexpr double Up = 1.13714021223423e-10;
constexpr double Wp = 1.9817584867489e-9;
constexpr double Xp = 1.36229522223335e-9;
constexpr double Yp = 0.00703664887517225;
constexpr double U2p = 7.33185754652041e-10;
constexpr double W2p = 7.42859203622244e-10;
constexpr double X2p = 1.36232246813779e-9;
constexpr double Y2p = 0.00703678960814975;

}  // namespace

void H73::Calc(double k, double pot) noexcept {
  const double kk = k * k;
  b0 = ((pot * X) * kk - kk * W) * pot - (k * U + V) * k - Y;
  b1 = kk * Up + (kk * Wp - kk * (pot * Xp)) * pot - Yp;
  b2 = (V - k * U) * k + ((pot * X) * kk - kk * W) * pot - Y;
  a0 = (k * U2 + V2) * k + (kk * W2 - (pot * X2) * kk) * pot + Y2;
  a1 = (kk * (pot * X2p) - kk * W2p) * pot - kk * U2p + Y2p;
  a2 = (k * U2 - V2) * k + (kk * W2 - (pot * X2) * kk) * pot + Y2;
}
