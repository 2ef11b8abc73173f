/*
 * Checks the three band models and the two half-band filters, first by their response and then bit
 * for bit. The gain tests call Calc and read gains straight from the coefficients through the
 * response helpers, without running a sample. The filter tests feed impulses, constants, silence
 * and noise through process. The order-of-operations tests rebuild a result in plain code and
 * demand equality, so a regrouped sum can fail them even where the maths agrees. The last test
 * holds runs of frames to the sample-by-sample calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <random>
#include <vector>

#include "H73.h"
#include "L73.h"
#include "M73.h"
#include "OSAA.h"
#include "OSEQ.h"
#include "response.h"

namespace {

using response::Biquad;
using response::Db;

// Every band model inverts: this is its gain wherever it is flat.
constexpr double kFlat = -0.99998;
constexpr double kRate = 48000.0;

std::array<double, 6> Coefficients(const BandModelState& s) {
  return {s.a0, s.a1, s.a2, s.b0, s.b1, s.b2};
}

// The gain is real at both ends of the band; just below half the rate stands in for the rate
// itself where a pole and a zero meet there.
void ExpectFlat(const BandModelState& s, double rate) {
  for (double f = 0.0; f < 0.5 * rate; f += 0.05 * rate) {
    const std::complex<double> gain = Biquad(s, f, rate);
    EXPECT_NEAR(gain.real(), kFlat, 1e-6) << f << " Hz";
    EXPECT_NEAR(gain.imag(), 0.0, 1e-6) << f << " Hz";
  }
}

// Gains of the cut and boost ends of pot, the same at every switch position.
struct PotGain {
  double pot;
  double gain;
};

// At zero frequency k cancels and the gain comes to -(D * pot + F) / (F2 - D * pot), in the
// letters of the order test below. With the position-3 column, pot 0 gives -0.00080598 /
// 0.00691592 = -0.116540, the full cut, and pot 1 gives -0.00691584 / 0.00080606 = -8.5798, the
// full boost of about 18.67 dB.
TEST(L73, ShelfGainsAndCornersFollowPotAndPosition) {
  const PotGain dcGains[] = {{0.0, -0.116540}, {0.01, -0.126492}, {0.99, -7.904843}, {1.0, -8.579823}};
  // Where the boost at pot 1 is down to half its dB value, with k = 3 x 48000 at 48 kHz.
  const double halfGainHz[] = {32.28, 63.12, 128.36, 352.63};
  for (int position = 1; position <= 4; ++position) {
    for (const auto [pot, dcGain] : dcGains) {
      SCOPED_TRACE(testing::Message() << "position " << position << ", pot " << pot);
      L73 s;
      s.Calc(3.0 * kRate, pot, position);
      EXPECT_NEAR(Biquad(s, 0.0, kRate).real(), dcGain, 5e-7);
      // At pot 0 and 1 the numerator and denominator sums at exactly half the rate both carry a
      // factor pot * (1 - pot) and vanish, so the gain there would be 0 / 0. The probe sits at
      // 23999.52 Hz instead.
      EXPECT_NEAR(Biquad(s, 0.49999 * kRate, kRate).real(), kFlat, 1e-6);
      if (pot == 1.0) {
        const double dcDb = Db(Biquad(s, 0.0, kRate));
        const double halfHz = response::Crossing(
            [&](double f) { return Db(Biquad(s, f, kRate)); }, 1.0, 20000.0, dcDb / 2.0);
        EXPECT_NEAR(halfHz, halfGainHz[position - 1], 0.005);
      }
    }
  }
}

// The pot runs the other way from the L73 pot: 0 is the full boost, about 19.4 dB, and 1 the full
// cut. The centre lies where k * tan(pi * f / rate) equals sqrt(Y / U) of the column. For position
// 5, with the numbers of the order test below, that is 14940.4, so the tangent is 0.15563 and f is
// 4717.8 Hz, as listed.
TEST(M73, BellCentresAndGainsFollowPotAndPosition) {
  const PotGain centreGains[] = {{0.0, -9.346968}, {0.01, -8.309531}, {0.99, -0.120331}, {1.0, -0.106974}};
  // Digital centres with k = 96000 at 96 kHz, the twice rate of a 48 kHz host.
  const double centreHz[] = {355.9, 678.5, 1598.1, 3087.0, 4717.8, 7784.8};
  const double rate = 96000.0;
  for (int position = 1; position <= 6; ++position) {
    for (const auto [pot, centreGain] : centreGains) {
      SCOPED_TRACE(testing::Message() << "position " << position << ", pot " << pot);
      M73 s;
      s.Calc(rate, pot, position);
      const double listed = centreHz[position - 1];
      // The absolute dB value makes a peak of a cut as well, so one search serves both ends of the
      // pot.
      const double peakHz = response::Peak(
          [&](double f) { return std::abs(Db(Biquad(s, f, rate))); }, listed / 2.0, listed * 2.0);
      EXPECT_NEAR(peakHz, listed, 0.05);
      EXPECT_NEAR(Biquad(s, peakHz, rate).real(), centreGain, 5e-6);
      EXPECT_NEAR(Biquad(s, 0.0, rate).real(), kFlat, 1e-6);
      // The bell can be read at exactly half the rate: the denominator sum there is 4 * k * k *
      // U2, which is not zero, and the gain is -U / U2 whatever the pot.
      EXPECT_NEAR(Biquad(s, 0.5 * rate, rate).real(), kFlat, 1e-6);
    }
  }
}

// At half the rate both sums are multiples of k * k, so k cancels and each n shares one top gain.
// At pot 0 it is -U / U2 = -5.6857e-11 / 3.66593e-10 = -0.155096. Only the corner moves: a smaller
// k pushes it up, from 5157.1 Hz at n = 1 to 16086.1 Hz at n = 5.
TEST(H73, ShelfGainsFollowPotAndCornerFollowsK) {
  const PotGain topGains[] = {{0.0, -0.155096}, {0.01, -0.180148}, {0.99, -5.550574}, {1.0, -6.447074}};
  // Where the gain is at half its dB value at half the rate, for k = 48000 / n at 48 kHz.
  const double halfGainHz[] = {5157.1, 9350.9, 12393.5, 14543.1, 16086.1};
  for (const auto [pot, topGain] : topGains) {
    for (int n = 1; n <= 5; ++n) {
      SCOPED_TRACE(testing::Message() << "pot " << pot << ", n " << n);
      H73 s;
      s.Calc(kRate / n, pot);
      EXPECT_NEAR(Biquad(s, 0.5 * kRate, kRate).real(), topGain, 5e-7);
      EXPECT_NEAR(Biquad(s, 0.0, kRate).real(), kFlat, 1e-6);
      if (pot == 0.0 || pot == 1.0) {
        const double topDb = Db(Biquad(s, 0.5 * kRate, kRate));
        const double halfHz = response::Crossing(
            [&](double f) { return Db(Biquad(s, f, kRate)); }, 100.0, 0.5 * kRate, topDb / 2.0);
        EXPECT_NEAR(halfHz, halfGainHz[n - 1], 0.05);
      }
    }
  }
}

TEST(BandModels, CentrePotAndPositionZeroAreFlat) {
  // Position 0 is tried with the pot at full cut, which is 0 for L73 and 1 for M73, so a pot that
  // still had an effect would show. The other positions get the centre pot.
  for (int position = 0; position <= 4; ++position) {
    SCOPED_TRACE(testing::Message() << "L73 position " << position);
    L73 s;
    s.Calc(3.0 * kRate, position == 0 ? 0.0 : 0.5, position);
    ExpectFlat(s, kRate);
  }
  for (int position = 0; position <= 6; ++position) {
    SCOPED_TRACE(testing::Message() << "M73 position " << position);
    M73 s;
    s.Calc(2.0 * kRate, position == 0 ? 1.0 : 0.5, position);
    ExpectFlat(s, 2.0 * kRate);
  }
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(testing::Message() << "H73 n " << n);
    H73 s;
    s.Calc(kRate / n, 0.5);
    ExpectFlat(s, kRate);
  }
}

// This asks for more than flatness: at position 0 both models must hold exactly the six values
// that L73 computes for pot 0.5 at position 1. The two k values, 132300 and 192000, keep the match
// from resting on one rate.
TEST(BandModels, PositionZeroIsTheFlatL73ColumnWhateverThePot) {
  for (const double k : {3.0 * 44100.0, 2.0 * 96000.0}) {
    L73 reference;
    reference.Calc(k, 0.5, 1);
    for (const double pot : {0.0, 0.3, 1.0}) {
      L73 low;
      low.Calc(k, pot, 0);
      M73 mid;
      mid.Calc(k, pot, 0);
      EXPECT_EQ(Coefficients(low), Coefficients(reference)) << "pot " << pot;
      EXPECT_EQ(Coefficients(mid), Coefficients(reference)) << "pot " << pot;
    }
  }
}

// Section needs the three-argument Calc, so it fits L73 and M73. The first object shows that
// coefficients start at zero and stay there. The second is set at position 2, valid for both
// types, and must keep those values; its pot differs, 0.3 against 0.8, so that a write would show.
template <typename Section>
void ExpectOutOfRange(int position, double k) {
  SCOPED_TRACE(testing::Message() << "position " << position);
  Section fresh;
  fresh.Calc(k, 0.8, position);
  EXPECT_EQ(Coefficients(fresh), (std::array<double, 6>{}));
  Section set;
  set.Calc(k, 0.3, 2);
  const auto before = Coefficients(set);
  set.Calc(k, 0.8, position);
  EXPECT_EQ(Coefficients(set), before);
}

TEST(BandModels, OutOfRangePositionsWriteNothing) {
  for (const int position : {5, -1, 1000}) ExpectOutOfRange<L73>(position, 3.0 * kRate);
  for (const int position : {7, -1, 1000}) ExpectOutOfRange<M73>(position, 2.0 * kRate);
}

TEST(BandModels, FirstImpulseOutputIsB0OverA0) {
  L73 low;
  low.Calc(3.0 * kRate, 0.2, 3);
  M73 mid;
  mid.Calc(2.0 * kRate, 0.7, 4);
  H73 high;
  high.Calc(kRate / 2.0, 0.9);
  for (BandModelState* s : std::initializer_list<BandModelState*>{&low, &mid, &high}) {
    EXPECT_EQ(s->Process(1.0), s->b0 / s->a0);
    EXPECT_EQ(s->xn, 1.0);
    EXPECT_EQ(s->yn, s->b0 / s->a0);
  }
}

// Floating-point results depend on grouping, so each bracket below is part of what is expected,
// and the check is exact. A change to Calc or Process that is equal on paper can fail here by one
// bit, and so can a build that fuses multiply and add differently on the two sides.
TEST(L73, CalcAndProcessKeepTheirOrderOfOperations) {
  // The position-3 column.
  const double P = 1.51266630140008e-9, Q = 2.59551527350734e-6, E = 1.95160659076062e-6;
  const double F = 0.000805981453222081, D = 0.00610985940345774, P2 = 1.5126965547261e-9;
  const double Q2 = 2.59556718381281e-6, E2 = 1.95164562289243e-6, F2 = 0.00691591807490292;
  const double T = -1.41877908666465e-22, Pp = 3.02533260280015e-9, Dp = 0.0122197188069155;
  const double Fp = 0.00161196290644416, P2p = 3.02539310945221e-9, Tp = -2.83755817332929e-22;
  const double F2p = 0.0138318361498058;
  const double k = 3.0 * 44100.0;
  const double pot = 0.37;

  double b0 = k * pot;
  b0 = b0 * (k * P + Q);
  b0 = b0 - (k * P + Q) * k;
  b0 = (b0 - D) * pot;
  b0 = (b0 - k * E) - F;
  const double b1 = ((((k * k) * Pp - (k * k) * (pot * Pp)) - Dp) * pot) - Fp;
  const double b2 = (k * E + (((((k * pot) * (k * P - Q)) + ((Q - k * P) * k)) - D) * pot)) - F;
  const double a0 = (k * E2 + ((((k * P2 + Q2) * k) + ((T - (k * P2 + Q2) * k) * pot)) - D) * pot) + F2;
  const double a1 = ((((((k * k) * P2p) + Tp) * pot) - ((k * k) * P2p)) - Dp) * pot + F2p;
  const double a2 =
      ((((((k * P2 - Q2) * k) + ((((Q2 - k * P2) * k) + T) * pot)) - D) * pot) - k * E2) + F2;

  L73 s;
  s.Calc(k, pot, 3);
  EXPECT_EQ(Coefficients(s), (std::array{a0, a1, a2, b0, b1, b2}));

  // A Calc between samples keeps the history.
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  const std::vector<double> input = response::Noise(64, 3);
  for (int n = 0; n < 64; ++n) {
    // From here the reference reads the new coefficients from s while x1, x2, y1 and y2 carry on,
    // so a Calc that cleared the history would show at sample 32.
    if (n == 32) s.Calc(k, 0.81, 3);
    const double x = input[n];
    const double y = ((((s.b0 * x + s.b1 * x1) + s.b2 * x2) - s.a1 * y1) - s.a2 * y2) / s.a0;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    ASSERT_EQ(s.Process(x), y) << "sample " << n;
  }
}

// The pot terms enter b0 and b2, and a0 and a2, with opposite signs, and b1 and a1 have none. They
// drop out of the sums at zero and at half the rate, which is why the bell stays flat there at
// each pot.
TEST(M73, CalcKeepsItsOrderOfOperations) {
  // The position-5 column.
  const double U = 1.97660293813046e-10, V = 1.60470079835831e-5, W = 8.15348711978815e-6;
  const double X = 6.17688418165769e-6, Y = 0.0441206012975549, U2 = 1.97664247018922e-10;
  const double V2 = 1.71681431858387e-6, W2 = 2.05073790207872e-5, X2 = 6.17700771934132e-6;
  const double Y2 = 0.0441214837095809, Up = 3.95320587626092e-10, Yp = 0.0882412025951099;
  const double U2p = 3.95328494037845e-10, Y2p = 0.0882429674191618;
  const double k = 2.0 * 44100.0;
  const double pot = 0.73;

  const double b0 = (((k * W) + ((pot * X) * k)) * pot - ((k * U) + V) * k) - Y;
  const double b1 = (k * k) * Up - Yp;
  const double b2 = (((V - k * U) * k) - (((k * W) + ((pot * X) * k)) * pot)) - Y;
  const double a0 = ((((k * U2) + V2) * k) + (((k * W2) - ((pot * X2) * k)) * pot)) + Y2;
  const double a1 = Y2p - (k * k) * U2p;
  const double a2 = ((((k * U2) - V2) * k) - (((k * W2) - ((pot * X2) * k)) * pot)) + Y2;

  M73 s;
  s.Calc(k, pot, 5);
  EXPECT_EQ(Coefficients(s), (std::array{a0, a1, a2, b0, b1, b2}));
}

TEST(H73, CalcKeepsItsOrderOfOperations) {
  const double U = 5.68570106117114e-11, V = 2.42315123226797e-6, W = 9.90879243374448e-10;
  const double X = 6.81147611116674e-10, Y = 0.00351832443758613, U2 = 3.66592877326021e-10;
  const double V2 = 2.42319969529262e-6, W2 = 3.71429601811122e-10, X2 = 6.81161234068896e-10;
  const double Y2 = 0.00351839480407488, Up = 1.13714021223423e-10, Wp = 1.9817584867489e-9;
  const double Xp = 1.36229522223335e-9, Yp = 0.00703664887517225, U2p = 7.33185754652041e-10;
  const double W2p = 7.42859203622244e-10, X2p = 1.36232246813779e-9, Y2p = 0.00703678960814975;
  const double k = 44100.0 / 3.0;
  const double pot = 0.21;
  // The product k * k is formed first and then scaled; k * (k * W) could differ in the last bit.
  const double kk = k * k;

  const double b0 = ((((pot * X) * kk) - (kk * W)) * pot - ((k * U) + V) * k) - Y;
  const double b1 = ((kk * Up) + (((kk * Wp) - (kk * (pot * Xp))) * pot)) - Yp;
  const double b2 = (((V - k * U) * k) + ((((pot * X) * kk) - (kk * W)) * pot)) - Y;
  const double a0 = ((((k * U2) + V2) * k) + (((kk * W2) - ((pot * X2) * kk)) * pot)) + Y2;
  const double a1 = ((((kk * (pot * X2p)) - (kk * W2p)) * pot) - (kk * U2p)) + Y2p;
  const double a2 = ((((k * U2) - V2) * k) + (((kk * W2) - ((pot * X2) * kk)) * pot)) + Y2;

  H73 s;
  s.Calc(k, pot);
  EXPECT_EQ(Coefficients(s), (std::array{a0, a1, a2, b0, b1, b2}));
}

// The offset's own share of the output cancels against a second filter that hears only silence.
std::vector<double> OsaaImpulseResponse(int n) {
  // Both filters must be called in step, because the offset changes sign on each call and cancels
  // only while both carry the same sign.
  OSAA filter;
  OSAA silent;
  return response::Impulse([&](double x) { return filter.process(x) - silent.process(0.0); }, n);
}

// The twice-rate impulse response: an a-sample is the even instant of its call, b the odd one.
std::vector<double> OseqTwiceRateResponse() {
  std::vector<double> g(65);
  OSEQ onA;
  OSEQ onB;
  for (int call = 0; call <= 32; ++call) {
    g[2 * call] = onA.process(call == 0 ? 1.0 : 0.0, 0.0) / 2.0;
    const double b = onB.process(0.0, call == 0 ? 1.0 : 0.0) / 2.0;
    // A b-sample enters after its own call's output is formed, so call 0 yields nothing and has no
    // slot. Call 1 fills g[1], call 16 fills g[31] and call 32 fills g[63].
    if (call > 0) g[2 * call - 1] = b;
  }
  return g;
}

TEST(OSAA, ImpulseResponseIsHalfBandAroundADelayOf64) {
  const std::vector<double> h = OsaaImpulseResponse(200);
  for (int n = 0; n < 200; ++n) {
    const bool tap = n == 64 || (n < 129 && n % 2 == 1);
    if (tap) {
      EXPECT_GT(std::abs(h[n]), 4e-6) << "call " << n;
      EXPECT_NEAR(h[n], h[128 - n], 1e-15) << "call " << n;
    } else {
      EXPECT_LT(std::abs(h[n]), 1e-15) << "call " << n;
    }
  }
  EXPECT_NEAR(h[64], 0.5, 1e-15);
  EXPECT_NEAR(h[63], 0.317956, 1e-15);
}

TEST(OSAA, SilenceComesOutAsTheAlternatingOffset) {
  OSAA filter;
  EXPECT_EQ(filter.process(0.0), 1e-15);
  // This is -1e-15 plus the first offset seen through tap 1: -1e-15 * -5e-6 = 5e-21, which gives
  // -9.99995e-16.
  EXPECT_NEAR(filter.process(0.0), -9.99995e-16, 1e-21);
  // An offset that alternates in sign is a signal at half the filter's rate, deep in its stop
  // band. Once 129 calls have filled the history almost nothing of it comes through, and what is
  // left is the offset taken off the output: negative inside on odd calls, so positive outside.
  for (int call = 3; call <= 1000; ++call) {
    const double y = filter.process(0.0);
    // Until the history is full the filter's response to the offset itself shows.
    EXPECT_NEAR(std::abs(y), 1e-15, call <= 129 ? 0.3e-15 : 1e-19) << "call " << call;
    EXPECT_EQ(y > 0.0, call % 2 == 1) << "call " << call;
  }
}

// The band-edge figures are those of the taps as they stand.
TEST(OSAA, PassesBelowAFifthOfItsRateAndStopsAboveAQuarter) {
  const std::vector<double> h = OsaaImpulseResponse(129);
  const auto db = [&](double fraction) { return Db(response::Dft(h, fraction, 1.0)); };
  EXPECT_NEAR(std::abs(response::Dft(h, 0.0, 1.0)), 0.999994, 1e-12);
  // At a quarter of the rate each odd tap cancels against its mirror, which leaves the centre tap
  // of 0.5: 20 * log10(0.5) = -6.0206 dB.
  EXPECT_NEAR(db(0.25), -6.0206, 1e-4);
  const auto deviation = [&](double fraction) { return std::abs(db(fraction)); };
  EXPECT_LE(response::MaxOver(deviation, 0.0, 0.21, 1e-5), 0.0001);
  EXPECT_LE(response::MaxOver(deviation, 0.0, 0.22, 1e-5), 0.000134);
  EXPECT_LE(response::MaxOver(db, 0.275, 0.5, 1e-5), -95.645);
  EXPECT_LE(response::MaxOver(db, 0.28, 0.5, 1e-5), -96.245);
}

TEST(OSAA, ClearEmptiesTheHistoryAndKeepsTheOffsetSign) {
  OSAA used;
  // The number of calls is odd, so the offset, which starts at 1e-15 and flips on each call, ends
  // at -1e-15. The fresh filter below is given that sign, or the outputs could not match exactly.
  for (const double x : response::Noise(301, 5)) used.process(x);
  used.Clear();
  EXPECT_EQ(used.denormOffset, -1e-15);
  OSAA fresh;
  fresh.denormOffset = -1e-15;
  for (int call = 0; call < 200; ++call) {
    ASSERT_EQ(used.process(call == 0 ? 0.5 : 0.0), fresh.process(call == 0 ? 0.5 : 0.0));
  }
}

TEST(OSEQ, AnASampleComesOutWhole16CallsLater) {
  OSEQ filter;
  for (int call = 0; call < 60; ++call) {
    // Whenever an output is formed, a-samples stand at even places of the history, where only the
    // centre tap of 0.5 counts. Moving two places per call, a sample reaches place 32 after 16
    // calls, and 2 * 0.5 = 1.0.
    EXPECT_EQ(filter.process(call == 0 ? 1.0 : 0.0, 0.0), call == 16 ? 1.0 : 0.0) << "call " << call;
  }
}

TEST(OSEQ, ABSampleMeetsTheDoubledOddTaps) {
  OSEQ filter;
  std::vector<double> out;
  for (int call = 0; call < 60; ++call) out.push_back(filter.process(0.0, call == 0 ? 1.0 : 0.0));
  EXPECT_EQ(out[0], 0.0);
  // Twice tap 1, -1.6e-5, met one call after the sample went in. Two places per call put it at
  // place 31 in call 16 and at the mirror place 33 in call 17; after call 32 it has left the 65
  // places.
  EXPECT_EQ(out[1], -3.2e-5);
  EXPECT_EQ(out[16], 2.0 * 0.316897);
  EXPECT_EQ(out[17], 2.0 * 0.316897);
  for (int call = 1; call <= 32; ++call) {
    EXPECT_NE(out[call], 0.0) << "call " << call;
    EXPECT_EQ(out[call], out[33 - call]) << "call " << call;
  }
  for (int call = 33; call < 60; ++call) EXPECT_EQ(out[call], 0.0) << "call " << call;
}

TEST(OSEQ, ConstantInputSettlesAtTwiceTheDcGain) {
  OSEQ filter;
  double y = 0.0;
  for (int call = 0; call < 40; ++call) y = filter.process(0.25, 0.25);
  EXPECT_NEAR(y, 1.999988 * 0.25, 1e-12);
}

TEST(OSEQ, PassesBelowAFifthOfTheTwiceRateAndStopsFromThreeTenths) {
  const std::vector<double> g = OseqTwiceRateResponse();
  const auto db = [&](double fraction) { return Db(response::Dft(g, fraction, 1.0)); };
  EXPECT_NEAR(db(0.25), -6.0206, 1e-4);
  const auto deviation = [&](double fraction) { return std::abs(db(fraction)); };
  EXPECT_LE(response::MaxOver(deviation, 0.0, 0.20, 1e-5), 0.0001451);
  EXPECT_LE(response::MaxOver(db, 0.30, 0.5, 1e-5), -95.545);
}

TEST(OSEQ, ClearEmptiesTheHistory) {
  OSEQ used;
  const std::vector<double> noise = response::Noise(100, 7);
  for (int i = 0; i + 1 < 100; i += 2) used.process(noise[i], noise[i + 1]);
  used.Clear();
  OSEQ fresh;
  for (int call = 0; call < 40; ++call) {
    ASSERT_EQ(used.process(call == 0 ? 1.0 : 0.0, 0.5), fresh.process(call == 0 ? 1.0 : 0.0, 0.5));
  }
}

TEST(HalfBandFilters, ProcessKeepsItsOrderOfOperations) {
  const std::vector<double> input = response::Noise(400, 11);
  OSAA osaa;
  std::vector<double> history(129, 0.0);
  double offset = 1e-15;
  // The newest sample is at the front. The offset flips before it is added, the same value is
  // taken off the output, and pairs are summed from the outermost inwards with the centre last;
  // changing any of this can change the last bits.
  for (int n = 0; n < 200; ++n) {
    offset = -offset;
    history.insert(history.begin(), input[n] + offset);
    history.pop_back();
    double acc = OSAA::osaaTaps[0] * (history[0] + history[128]);
    for (int k = 1; k <= 63; ++k) acc = acc + OSAA::osaaTaps[k] * (history[k] + history[128 - k]);
    acc = acc + 0.5 * history[64];
    ASSERT_EQ(osaa.process(input[n]), acc - offset) << "OSAA call " << n;
  }

  OSEQ oseq;
  std::vector<double> u(65, 0.0);
  for (int n = 0; n < 200; ++n) {
    const double a = input[2 * n];
    const double b = input[2 * n + 1];
    u.insert(u.begin(), a);
    u.pop_back();
    double acc = OSEQ::oseqTaps[0] * (u[0] + u[64]);
    for (int k = 1; k <= 31; ++k) acc = acc + OSEQ::oseqTaps[k] * (u[k] + u[64 - k]);
    acc = acc + 0.5 * u[32];
    u.insert(u.begin(), b);
    u.pop_back();
    ASSERT_EQ(oseq.process(a, b), 2.0 * acc) << "OSEQ call " << n;
  }
}

// Runs of whole frames, at every lane width, give the bits of process() call by call: runs of
// any length, with and without the outputs between the samples, decimated whole or in parts,
// across a clearing and an infinite sample.
template <typename Wide>
void ExpectRunsGiveTheCallsBits() {
  const std::vector<double> noise = response::Noise(2 * 600, 13);
  OSAA osaaCalls, osaaRuns;
  OSEQ oseqCalls, oseqRuns;
  OSAA::Run osaaRun;
  OSEQ::Run oseqRun;
  // Bits are compared because NaN is unequal to itself under ==, while 0.0 and -0.0 would pass as
  // equal.
  const auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
  int at = 0;
  int runIndex = 0;
  // The lengths add up to 435 frames, 870 of the 1200 noise values, and the longest fills the
  // arrays of 64 below. The infinity at value 300 falls inside the run of 63.
  for (const int frames : {1, 64, 3, 17, 8, 63, 2, 40, 64, 5, 33, 64, 64, 7}) {
    if (runIndex == 9) {
      osaaCalls.Clear(), osaaRuns.Clear(), oseqCalls.Clear(), oseqRuns.Clear();
    }
    const bool nextsWanted = runIndex++ % 2 == 0;
    double atSamples[64], atNexts[64], decimated[64];
    for (int r = 0; r < frames; ++r, at += 2) {
      osaaRun.Samples()[r] = oseqRun.Samples()[r] = at == 300 ? INFINITY : noise[at];
      osaaRun.Nexts()[r] = oseqRun.Nexts()[r] = noise[at + 1];
    }
    osaaRuns.ProcessFrames<Wide>(osaaRun, frames, atSamples, nextsWanted ? atNexts : nullptr);
    // The decimator's outputs in two parts, as its inputs come in.
    oseqRuns.BeginRun(oseqRun);
    // For 64 frames the parts are 0 to 21 and 21 to 64; for 1 or 2 frames the first part is empty.
    // BeginRun comes before the parts and EndRun after them.
    OSEQ::Decimate<Wide>(oseqRun, 0, frames / 3, decimated);
    OSEQ::Decimate<Wide>(oseqRun, frames / 3, frames, decimated);
    oseqRuns.EndRun(oseqRun, frames);
    for (int r = 0, call = at - 2 * frames; r < frames; ++r, call += 2) {
      const double sample = call == 300 ? INFINITY : noise[call];
      ASSERT_TRUE(same(osaaCalls.process(sample), atSamples[r])) << "OSAA call " << call;
      // Called even when the run left out its nexts, because the call moves the reference filter's
      // history and offset on. The check below then stops at nextsWanted, so the unset atNexts is
      // not read.
      const double next = osaaCalls.process(noise[call + 1]);
      ASSERT_TRUE(!nextsWanted || same(next, atNexts[r])) << "OSAA call " << call + 1;
      ASSERT_TRUE(same(oseqCalls.process(sample, noise[call + 1]), decimated[r])) << "OSEQ call " << call / 2;
    }
  }
}

TEST(HalfBandFilters, RunsOfFramesGiveTheCallsBitsAtEveryLaneWidth) {
  ExpectRunsGiveTheCallsBits<Pair>();
  ExpectRunsGiveTheCallsBits<Quad>();
  ExpectRunsGiveTheCallsBits<Oct>();
}

}  // namespace
