// The sections' steps and coefficient modes, and the band models' expanded forms with their
// constants as the circuit tables list them: one array per constant, one entry per position.
#include "PlainSections.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace plain
{
namespace
{
namespace l73
{
// Entry i belongs to switch position i + 1, so Calc subtracts one before indexing. P, Q, E and F
// feed the numerator, T and the tables with a 2 in their names the denominator, D both. A table
// ending in p holds twice its namesake and goes into b1 or a1: P[0] is 1.57474333015855e-9, Pp[0]
// 3.1494866603171e-9. Change one of a pair alone and terms that should cancel at zero frequency or
// half the rate no longer do.
constexpr double P[] = {
  1.57474333015855e-9, 1.55521242147608e-9, 1.51266630140008e-9, 1.36003497538726e-9};
constexpr double Q[] = {
  6.34977149257483e-7, 1.25420356570652e-6, 2.59551527350734e-6, 7.31201599670574e-6};
constexpr double E[] = {
  1.75902180496434e-6, 1.8199294293869e-6, 1.95160659076062e-6, 2.41140953082847e-6};
constexpr double F[] = {
  0.00018267450355506, 0.00036961816264144, 0.000805981453222081, 0.00273635124065642};
constexpr double D[] = {
  0.00138479059146578, 0.00280194413615286, 0.00610985940345774, 0.020743307792073};
constexpr double P2[] = {
  1.57477482502516e-9, 1.55524352572451e-9, 1.5126965547261e-9, 1.36006217608677e-9};
constexpr double Q2[] = {
  6.34989848800468e-7, 1.25422864977784e-6, 2.59556718381281e-6, 7.31216223702567e-6};
constexpr double E2[] = {
  1.75905698540044e-6, 1.81996582797549e-6, 1.95164562289243e-6, 2.41145775901909e-6};
constexpr double F2[] = {
  0.00156748259641683, 0.00317159771059892, 0.00691591807490292, 0.0234799211928321};
// At k = 144000 and position 1 the products this is added to are near 32 or 65, so an addend of
// this size is lost in rounding there.
constexpr double T[] = {
  -3.21564180260798e-23, -6.50643407625152e-23, -1.41877908666465e-22, -4.81683281729618e-22};
constexpr double Pp[] = {
  3.1494866603171e-9, 3.11042484295217e-9, 3.02533260280015e-9, 2.72006995077453e-9};
constexpr double Dp[] = {
  0.00276958118293157, 0.00560388827230573, 0.0122197188069155, 0.0414866155841459};
constexpr double Fp[] = {
  0.00036534900711012, 0.00073923632528288, 0.00161196290644416, 0.00547270248131284};
constexpr double P2p[] = {
  3.14954965005031e-9, 3.11048705144903e-9, 3.02539310945221e-9, 2.72012435217354e-9};
constexpr double Tp[] = {
  -6.43128360521597e-23, -1.3012868152503e-22, -2.83755817332929e-22, -9.63366563459236e-22};
constexpr double F2p[] = {
  0.00313496519283366, 0.00634319542119784, 0.0138318361498058, 0.0469598423856642};
} // namespace l73
namespace m73
{
// Six positions, indexed and paired as the L73 tables are, with the 2 again marking the
// denominator.
constexpr double U[] = {
  3.98747975822903e-10, 3.68500726268571e-10, 3.09641869633349e-10, 2.35841188484255e-10,
  1.97660293813046e-10, 1.43263788849867e-10};
constexpr double V[] = {
  2.58978141862719e-6, 4.78666421652166e-6, 8.93802946586081e-6, 1.39248840852877e-5,
  1.60470079835831e-5, 1.86093432855592e-5};
constexpr double W[] = {
  1.31586832021558e-6, 2.43210479337257e-6, 4.54141408795579e-6, 7.07523565452764e-6,
  8.15348711978815e-6, 9.4554100640912e-6};
constexpr double X[] = {
  9.96869939557258e-7, 1.84250363134285e-6, 3.44046521814832e-6, 5.36002701100579e-6,
  6.17688418165769e-6, 7.16318944249333e-6};
constexpr double Y[] = {
  0.000498434969778629, 0.00167500330122078, 0.00781923913215528, 0.0223334458791908,
  0.0441206012975549, 0.0895398680311666};
constexpr double U2[] = {
  3.9875595078242e-10, 3.68508096283096e-10, 3.09648062470742e-10, 2.35845905308024e-10,
  1.97664247018922e-10, 1.43266654125644e-10};
constexpr double V2[] = {
  2.77071827100122e-7, 5.12108779006323e-7, 9.56249101552956e-7, 1.48977556480935e-6,
  1.71681431858387e-6, 1.99094977984531e-6};
constexpr double W2[] = {
  3.30962813672889e-6, 6.1171489061309e-6, 1.14224133335568e-5, 1.77953968770794e-5,
  2.05073790207872e-5, 2.37819322128667e-5};
constexpr double X2[] = {
  9.9688987695605e-7, 1.84254048141548e-6, 3.44053402745269e-6, 5.36013421154601e-6,
  6.17700771934132e-6, 7.16333270628218e-6};
constexpr double Y2[] = {
  0.000498444938478025, 0.0016750368012868, 0.00781939551693793, 0.0223338925481084,
  0.0441214837095809, 0.0895416588285273};
constexpr double Up[] = {
  7.97495951645807e-10, 7.37001452537142e-10, 6.19283739266698e-10, 4.71682376968509e-10,
  3.95320587626092e-10, 2.86527577699733e-10};
constexpr double Yp[] = {
  0.000996869939557258, 0.00335000660244155, 0.0156384782643106, 0.0446668917583816,
  0.0882412025951099, 0.179079736062333};
constexpr double U2p[] = {
  7.9751190156484e-10, 7.37016192566192e-10, 6.19296124941484e-10, 4.71691810616049e-10,
  3.95328494037845e-10, 2.86533308251287e-10};
constexpr double Y2p[] = {
  0.00099688987695605, 0.0033500736025736, 0.0156387910338759, 0.0446677850962167,
  0.0882429674191618, 0.179083317657055};
} // namespace m73
namespace h73
{
// One set serves every position, because the high band's switch acts through k alone.
constexpr double U = 5.68570106117114e-11, U2 = 3.66592877326021e-10;
constexpr double V = 2.42315123226797e-6, V2 = 2.42319969529262e-6;
constexpr double W = 9.90879243374448e-10, W2 = 3.71429601811122e-10;
constexpr double X = 6.81147611116674e-10, X2 = 6.81161234068896e-10;
constexpr double Y = 0.00351832443758613, Y2 = 0.00351839480407488;
constexpr double Up = 1.13714021223423e-10, U2p = 7.33185754652041e-10;
constexpr double Wp = 1.9817584867489e-9, W2p = 7.42859203622244e-10;
constexpr double Xp = 1.36229522223335e-9, X2p = 1.36232246813779e-9;
constexpr double Yp = 0.00703664887517225, Y2p = 0.00703678960814975;
} // namespace h73

constexpr double kPi = 3.141592653589793;

// The plug-in keeps every corner below half the rate, where tan would turn negative.
double Prewarp(double f, double rate)
{
  // At a rate of 44100 the limit is 21609 Hz and a 20000 Hz corner passes unchanged; at 32000 it
  // comes down to 15680. The largest result is thus tan(0.49 pi), about 31.8.
  return Tan((std::min(f, 0.49 * rate) / rate) * kPi);
}

// Takes the prewarped corner g and the damping k, the reciprocal of Q. The order matters, as each
// coefficient is built from the one before. With g = 1 and k = 1.25 all three are 1 / 3.25, about
// 0.308.
void SetDamping(SVF& s, double g, double k)
{
  s.a1 = 1.0 / (g * (g + k) + 1.0);
  s.a2 = g * s.a1;
  s.a3 = g * s.a2;
}

// A Q of 0.8. The highpass mix repeats this value, negated, as a literal in m1, so the two must
// change together.
constexpr double kInputDamping = 1.25;
// The reciprocal of a Q of 0.507, shared by both shelves.
constexpr double kShelfDamping = 1.9723865877712032;

// The L73 forms with the column of position i + 1.
void EvaluateL73(BandModel& s, double k, double pot, int i)
{
  using namespace l73;
  // At zero frequency the k terms cancel and the gain is -(D * pot + F) / (F2 - D * pot). For
  // position 1 that is about -7.9, or 18 dB with inverted polarity, at pot 0.99, and about -0.126
  // at pot 0.01. Keep the grouping of all six forms: factoring out the repeated products can
  // change the last bits.
  s.b0 = ((k * pot) * (k * P[i] + Q[i]) - (k * P[i] + Q[i]) * k - D[i]) * pot - k * E[i] - F[i];
  s.b1 = ((k * k) * Pp[i] - (k * k) * (pot * Pp[i]) - Dp[i]) * pot - Fp[i];
  s.b2 = k * E[i] + ((k * pot) * (k * P[i] - Q[i]) + (Q[i] - k * P[i]) * k - D[i]) * pot - F[i];
  s.a0 = k * E2[i] +
         ((k * P2[i] + Q2[i]) * k + (T[i] - (k * P2[i] + Q2[i]) * k) * pot - D[i]) * pot + F2[i];
  s.a1 = (((k * k) * P2p[i] + Tp[i]) * pot - (k * k) * P2p[i] - Dp[i]) * pot + F2p[i];
  s.a2 = ((k * P2[i] - Q2[i]) * k + ((Q2[i] - k * P2[i]) * k + T[i]) * pot - D[i]) * pot -
         k * E2[i] + F2[i];
}

// Position 0 of both L73 and M73: the L73 forms of position 1 at pot 0.5, a flat response.
void EvaluateFlat(BandModel& s, double k)
{
  // At pot 0.5 each numerator coefficient is nearly minus its denominator partner: without the k
  // terms b0 is -0.00087507 and a0 0.00087509. Flat therefore still means inverted polarity.
  EvaluateL73(s, k, 0.5, 0);
}
} // namespace

double Smoother::Tick(double target)
{
  // With the default coefficients a step from 0 to 1 gives 0.0258, then 0.0510. Every call
  // advances z, so two sections ticking the same smoother get successive values.
  double next = target * b + z * a;
  // An all-zero exponent also catches -0.0. NaN and infinity have all exponent bits set, so they
  // pass through and stay in z.
  if ((std::bit_cast<uint64_t>(next) & 0x7ff0000000000000) == 0)
    next = 0.0;
  z = next;
  return next;
}

double SVF::Process(double v0)
{
  // v1 is the band output and v2 the low output. Both must be computed from the old states before
  // either state is overwritten. With a constant input v1 settles at 0 and v2 at the input, so the
  // gain there is m0 + m2.
  const double v3 = v0 - ic2eq;
  const double v1 = a1 * ic1eq + a2 * v3;
  const double v2 = (ic2eq + a2 * ic1eq) + a3 * v3;
  ic1eq = (v1 + v1) - ic1eq;
  ic2eq = (v2 + v2) - ic2eq;
  return (m0 * v0 + m1 * v1) + m2 * v2;
}

void SVF::CalcHighpass(double f, double rate)
{
  A = 1.0;
  sqrtA = 1.0;
  SetDamping(*this, Prewarp(f, rate), kInputDamping);
  // Input minus damped band minus low leaves the high part; m0 + m2 = 0 removes a constant input.
  m0 = 1.0;
  m1 = -1.25;
  m2 = -1.0;
}

void SVF::CalcLowpass(double f, double rate)
{
  A = 1.0;
  sqrtA = 1.0;
  SetDamping(*this, Prewarp(f, rate), kInputDamping);
  m0 = 0.0;
  m1 = 0.0;
  m2 = 1.0;
}

void SVF::CalcLowShelf(double f, double rate, double gainDb)
{
  // A is the square root of the linear gain, so A * A is the gain itself: 18 dB gives A = 2.818
  // and a low-end gain m0 + m2 of 7.94.
  A = Exp10(gainDb / 40.0);
  sqrtA = std::sqrt(A);
  SetDamping(*this, Prewarp(f, rate) / sqrtA, kShelfDamping);
  m0 = 1.0;
  m1 = (A - 1.0) * kShelfDamping;
  m2 = A * A - 1.0;
}

void SVF::CalcBell(double f, double rate, double gainDb, double q)
{
  A = Exp10(gainDb / 40.0);
  sqrtA = std::sqrt(A);
  // At the centre the band output is the input divided by k, so m1 lifts the total to A * A. At 0
  // dB m1 is 0 and the input passes unchanged. q must not be zero; CalcMidBand adds 0.05 to keep
  // it above that.
  const double k = 1.0 / (q * A);
  SetDamping(*this, Prewarp(f, rate), k);
  m0 = 1.0;
  m1 = k * (A * A - 1.0);
  m2 = 0.0;
}

void SVF::CalcHighShelf(double f, double rate, double gainDb)
{
  A = Exp10(gainDb / 40.0);
  sqrtA = std::sqrt(A);
  // The corner moves up by sqrtA where the low shelf's moves down. m0 + m2 = 1 keeps the low end
  // at unity, while m0 alone sets the top to A * A.
  SetDamping(*this, Prewarp(f, rate) * sqrtA, kShelfDamping);
  m0 = A * A;
  m1 = A * ((1.0 - A) * kShelfDamping);
  m2 = 1.0 - A * A;
}

void SVF::ClearState()
{
  ic1eq = 0.0;
  ic2eq = 0.0;
}

double BandModel::Process(double x)
{
  // a0 starts at zero, so a Calc with a position in range must come first; otherwise the division
  // gives NaN, which y1 then feeds back into every later sample.
  const double y = ((((b0 * x + b1 * x1) + b2 * x2) - a1 * y1) - a2 * y2) / a0;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

void BandModel::ClearHistory()
{
  // The only way out once y1 or y2 holds a NaN, since the recursion would keep it alive.
  x1 = x2 = y1 = y2 = 0.0;
}

void L73::Calc(double k, double pot, int position)
{
  // Position 0 ignores pot. Position 4 reads index 3, the last entry.
  if (position == 0)
    EvaluateFlat(*this, k);
  else if (position >= 1 && position <= 4)
    EvaluateL73(*this, k, pot, position - 1);
}

void M73::Calc(double k, double pot, int position)
{
  using namespace m73;
  if (position == 0)
    return EvaluateFlat(*this, k);
  if (position < 1 || position > 6)
    return;
  const int i = position - 1;
  // The pot terms enter b0 and b2 with opposite signs and b1 not at all, and the denominator does
  // the same. They cancel at zero frequency and at half the rate, where the gain stays near -1, so
  // pot shapes only the region between.
  b0 = (k * W[i] + (pot * X[i]) * k) * pot - (k * U[i] + V[i]) * k - Y[i];
  b1 = (k * k) * Up[i] - Yp[i];
  b2 = (V[i] - k * U[i]) * k - (k * W[i] + (pot * X[i]) * k) * pot - Y[i];
  a0 = (k * U2[i] + V2[i]) * k + (k * W2[i] - (pot * X2[i]) * k) * pot + Y2[i];
  a1 = Y2p[i] - (k * k) * U2p[i];
  a2 = (k * U2[i] - V2[i]) * k - (k * W2[i] - (pot * X2[i]) * k) * pot + Y2[i];
}

void H73::Calc(double k, double pot)
{
  using namespace h73;
  // RunBlockStage passes the rate divided by the position as k, so 48000 at position 2 gives
  // 24000. The k * k terms cancel at zero frequency, leaving a gain near -1 for any pot; at half
  // the rate it is about -1 at pot 0.5 and -6.4 at pot 1.
  b0 = ((pot * X) * (k * k) - (k * k) * W) * pot - (k * U + V) * k - Y;
  b1 = (k * k) * Up + ((k * k) * Wp - (k * k) * (pot * Xp)) * pot - Yp;
  b2 = (V - k * U) * k + ((pot * X) * (k * k) - (k * k) * W) * pot - Y;
  a0 = (k * U2 + V2) * k + ((k * k) * W2 - (pot * X2) * (k * k)) * pot + Y2;
  a1 = ((k * k) * (pot * X2p) - (k * k) * W2p) * pot - (k * k) * U2p + Y2p;
  a2 = (k * U2 - V2) * k + ((k * k) * W2 - (pot * X2) * (k * k)) * pot + Y2;
}
} // namespace plain
