/*
 * Sets a low shelf's six coefficients from k, pot and a switch position. The position picks one
 * row of constants, and a single set of polynomials in k and pot turns that row into b0 to a2. The
 * flat case takes the same path with the first row and a fixed pot. Nothing is normalised and the
 * section's history is untouched, so coefficients can change while audio runs through Process.
 */
#include "L73.h"

namespace {

// The primed constants (suffix p) stand where the prototype has a doubled constant. They are stored
// values of their own, not twice their partners, which they match only to about fifteen digits.
struct Column {
  // The rows below fill these fields by place and Evaluate unpacks them by place, so a reordering
  // in one spot still compiles but changes the filter.
  double P, Q, E, F, D, P2, Q2, E2, F2, T, Pp, Dp, Fp, P2p, Tp, F2p;
};

constexpr Column kColumns[4] = {
    {1.57474333015855e-9, 6.34977149257483e-7, 1.75902180496434e-6, 0.00018267450355506,
     0.00138479059146578, 1.57477482502516e-9, 6.34989848800468e-7, 1.75905698540044e-6,
     0.00156748259641683, -3.21564180260798e-23, 3.1494866603171e-9, 0.00276958118293157,
     0.00036534900711012, 3.14954965005031e-9, -6.43128360521597e-23, 0.00313496519283366},
    {1.55521242147608e-9, 1.25420356570652e-6, 1.8199294293869e-6, 0.00036961816264144,
     0.00280194413615286, 1.55524352572451e-9, 1.25422864977784e-6, 1.81996582797549e-6,
     0.00317159771059892, -6.50643407625152e-23, 3.11042484295217e-9, 0.00560388827230573,
     0.00073923632528288, 3.11048705144903e-9, -1.3012868152503e-22, 0.00634319542119784},
    {1.51266630140008e-9, 2.59551527350734e-6, 1.95160659076062e-6, 0.000805981453222081,
     0.00610985940345774, 1.5126965547261e-9, 2.59556718381281e-6, 1.95164562289243e-6,
     0.00691591807490292, -1.41877908666465e-22, 3.02533260280015e-9, 0.0122197188069155,
     0.00161196290644416, 3.02539310945221e-9, -2.83755817332929e-22, 0.0138318361498058},
    {1.36003497538726e-9, 7.31201599670574e-6, 2.41140953082847e-6, 0.00273635124065642,
     0.020743307792073, 1.36006217608677e-9, 7.31216223702567e-6, 2.41145775901909e-6,
     0.0234799211928321, -4.81683281729618e-22, 2.72006995077453e-9, 0.0414866155841459,
     0.00547270248131284, 2.72012435217354e-9, -9.63366563459236e-22, 0.0469598423856642},
};

// The expanded forms are evaluated as they stand, never through the prototype's coefficients.
void Evaluate(BandModelState& s, double k, double pot, const Column& column) noexcept {
  const auto& [P, Q, E, F, D, P2, Q2, E2, F2, T, Pp, Dp, Fp, P2p, Tp, F2p] = column;
  const double kk = k * k;
  s.b0 = ((k * pot) * (k * P + Q) - (k * P + Q) * k - D) * pot - k * E - F;
  s.b1 = (kk * Pp - kk * (pot * Pp) - Dp) * pot - Fp;
  s.b2 = k * E + ((k * pot) * (k * P - Q) + (Q - k * P) * k - D) * pot - F;
  s.a0 = k * E2 + ((k * P2 + Q2) * k + (T - (k * P2 + Q2) * k) * pot - D) * pot + F2;
  s.a1 = ((kk * P2p + Tp) * pot - kk * P2p - Dp) * pot + F2p;
  s.a2 = ((k * P2 - Q2) * k + ((Q2 - k * P2) * k + T) * pot - D) * pot - k * E2 + F2;
}

}  // namespace

void L73::Calc(double k, double pot, int position) noexcept {
  if (position == 0) {
    CalcFlat(*this, k);
  } else if (position >= 1 && position <= 4) {
    // Rows start at position 1, so the range check above is also the array bound.
    Evaluate(*this, k, pot, kColumns[position - 1]);
  }
}

void L73::CalcFlat(BandModelState& section, double k) noexcept {
  // At pot 0.5 numerator and denominator cancel but for the sign: with k = 0, b0 = -(0.5 D + F) =
  // -0.000875 and a0 = F2 - 0.5 D = 0.000875.
  Evaluate(section, k, 0.5, kColumns[0]);
}
