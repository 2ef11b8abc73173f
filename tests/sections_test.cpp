/*
 * Drives SVF and Smoother through their public calls and fields and checks the results against
 * filter theory, against the same formulas written out, or against each other. A filter takes its
 * coefficients from one Calc mode and is then fed samples through Process, which advances its
 * integrator states. Smoother works the same way, with a and b as its coefficients, z as its state
 * and Tick as its step. Tests on rounding and signed zeros compare exactly, while those on
 * measured gains and decays allow a small tolerance.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Math.h"
#include "SVF.h"
#include "Smoother.h"
#include "response.h"

namespace {

// The order gives the index that a failing comparison prints: 0 to 5 are the coefficients, 6 and 7
// A and sqrtA, 8 and 9 the integrator states, 10 to 12 the last v1, v2 and v3. Expected arrays
// rely on it.
std::array<double, 13> Fields(const SVF& s) {
  return {s.a1, s.a2, s.a3, s.m0, s.m1, s.m2, s.A, s.sqrtA, s.ic1eq, s.ic2eq, s.lastV1, s.lastV2, s.lastV3};
}

// Takes the filter by value, so the caller's states stay as they were. The lambda refers to that
// one copy, which lets the states run on from the impulse through the zeros after it.
std::vector<double> ImpulseResponse(SVF s, int n) {
  return response::Impulse([&](double x) { return s.Process(x); }, n);
}

struct SectionCase {
  std::string name;
  std::function<void(SVF&)> calc;
};

// At 0 dB A is 1, so the high shelf, for one, mixes with m0 = 1, m1 = (1 - 1) * k = 0 and m2 = 1 -
// 1 = 0. The output is then exactly the input, and no tolerance is needed.
TEST(SVF, GainModesAtZeroDbReturnTheirInput) {
  const SectionCase cases[] = {
      {"low shelf", [](SVF& s) { s.CalcLowShelf(35.0, 48000.0, 0.0); }},
      {"bell", [](SVF& s) { s.CalcBell(360.0, 96000.0, 0.0, 0.7); }},
      {"bell q 0.05", [](SVF& s) { s.CalcBell(3333.0, 96000.0, 0.0, 0.05); }},
      {"high shelf", [](SVF& s) { s.CalcHighShelf(3333.0, 48000.0, 0.0); }},
  };
  const std::vector<double> input = response::Noise(2000, 1);
  for (const auto& [name, calc] : cases) {
    SVF s;
    // Integrator states left over from a boost must not leak through.
    s.CalcBell(1000.0, 48000.0, 12.0, 1.0);
    for (int n = 0; n < 1000; ++n) s.Process(input[n]);
    calc(s);
    for (int n = 1000; n < 2000; ++n) ASSERT_EQ(s.Process(input[n]), input[n]) << name << ", sample " << n;
  }
}

TEST(SVF, HighpassBlocksAConstantAndLowpassPassesIt) {
  SVF highpass;
  highpass.CalcHighpass(100.0, 48000.0);
  SVF lowpass;
  lowpass.CalcLowpass(20000.0, 48000.0);
  // Both keep just the latest output: a full second at 48 kHz lets the start-up transient die out
  // before the comparison.
  double high = 0.0;
  double low = 0.0;
  for (int n = 0; n < 48000; ++n) {
    high = highpass.Process(0.7);
    low = lowpass.Process(0.7);
  }
  EXPECT_NEAR(high, 0.0, 1e-12);
  EXPECT_NEAR(low, 0.7, 1e-12);
}

// The response is measured at atHz, which need not be the corner, and gain is an amplitude ratio,
// not dB.
struct GainCase {
  std::string name;
  std::function<void(SVF&)> calc;
  double atHz;
  double rate;
  double gain;
};

// Plateaus and centres at 10^(dB / 20), shelf corners at half the dB, input filters at 1 / k.
TEST(SVF, ResponsesReachTheirGainsWhereTheyShould) {
  // For 18 dB the plateau is 10^0.9, about 7.94, and the corner 10^0.45, about 2.82. Low shelves
  // are measured for their plateau at 0 Hz and high shelves at half the rate, the two ends of the
  // spectrum.
  const GainCase cases[] = {
      {"low shelf plateau", [](SVF& s) { s.CalcLowShelf(35.0, 48000.0, 18.0); }, 0.0, 48000.0, Exp10(18.0 / 20.0)},
      {"low shelf cut", [](SVF& s) { s.CalcLowShelf(100.0, 44100.0, -12.0); }, 0.0, 44100.0, Exp10(-12.0 / 20.0)},
      {"low shelf corner", [](SVF& s) { s.CalcLowShelf(35.0, 48000.0, 18.0); }, 35.0, 48000.0, Exp10(18.0 / 40.0)},
      {"bell boost", [](SVF& s) { s.CalcBell(360.0, 96000.0, 15.0, 0.7); }, 360.0, 96000.0, Exp10(15.0 / 20.0)},
      {"bell cut", [](SVF& s) { s.CalcBell(4800.0, 88200.0, -18.0, 2.0); }, 4800.0, 88200.0, Exp10(-18.0 / 20.0)},
      {"high shelf plateau", [](SVF& s) { s.CalcHighShelf(3333.0, 48000.0, -9.0); }, 24000.0, 48000.0, Exp10(-9.0 / 20.0)},
      {"high shelf boost", [](SVF& s) { s.CalcHighShelf(12000.0, 96000.0, 18.0); }, 48000.0, 96000.0, Exp10(18.0 / 20.0)},
      {"high shelf corner", [](SVF& s) { s.CalcHighShelf(3333.0, 48000.0, -9.0); }, 3333.0, 48000.0, Exp10(-9.0 / 40.0)},
      {"lowpass corner", [](SVF& s) { s.CalcLowpass(20000.0, 44100.0); }, 20000.0, 44100.0, 0.8},
      {"highpass corner", [](SVF& s) { s.CalcHighpass(100.0, 48000.0); }, 100.0, 48000.0, 0.8},
  };
  for (const auto& [name, calc, atHz, rate, gain] : cases) {
    SVF s;
    calc(s);
    // These 131072 samples stand for an endless response, so it must have died away by their end.
    // A much lower corner would need more of them.
    const std::vector<double> h = ImpulseResponse(s, 1 << 17);
    EXPECT_NEAR(std::abs(response::Dft(h, atHz, rate)), gain, 1e-9 * gain) << name;
  }
}

// tan(pi * f / rate) has its pole at half the rate and is negative just above it, as at 16000 /
// 22050 = 0.73. The frequency therefore has to be limited before the tangent is taken.
TEST(SVF, CornersAtOrAboveTheLimitStayStable) {
  const SectionCase cases[] = {
      {"lowpass 20 kHz at 32 kHz", [](SVF& s) { s.CalcLowpass(20000.0, 32000.0); }},
      {"lowpass 20 kHz at 22.05 kHz", [](SVF& s) { s.CalcLowpass(20000.0, 22050.0); }},
      {"highpass at half the rate", [](SVF& s) { s.CalcHighpass(16000.0, 32000.0); }},
      {"low shelf above half the rate", [](SVF& s) { s.CalcLowShelf(9000.0, 16000.0, 18.0); }},
      {"bell above half the rate", [](SVF& s) { s.CalcBell(12000.0, 16000.0, 18.0, 0.5); }},
      {"high shelf at 16 kHz and 22.05 kHz", [](SVF& s) { s.CalcHighShelf(16000.0, 22050.0, 18.0); }},
  };
  const std::vector<double> input = response::Noise(100000, 2);
  for (const auto& [name, calc] : cases) {
    SVF s;
    calc(s);
    double peak = 0.0;
    for (const double x : input) peak = std::max(peak, std::abs(s.Process(x)));
    EXPECT_TRUE(std::isfinite(peak)) << name;
    // The input stays within 1 and the largest gain asked for is 18 dB, about 7.94, so 100 leaves
    // ample room for transients.
    EXPECT_LT(peak, 100.0) << name;
  }
}

TEST(SVF, FrequencyIsLimitedToJustBelowHalfTheRate) {
  SVF over;
  over.CalcHighShelf(20000.0, 32000.0, 6.0);
  SVF atLimit;
  // The limit is 0.49 of the rate, here 15680 Hz. The fields must match exactly, so the limit has
  // to be formed by the same product.
  atLimit.CalcHighShelf(0.49 * 32000.0, 32000.0, 6.0);
  EXPECT_EQ(Fields(over), Fields(atLimit));
}

// Floating-point sums and products depend on their grouping, so the brackets below are part of
// what is tested. Regrouping a formula in SVF, even to an algebraically equal one, can change the
// last bit and fail here.
TEST(SVF, CalcAndProcessKeepTheirOrderOfOperations) {
  // CalcHighShelf takes no k, so this literal has to equal the value it uses to the last bit.
  const double f = 3333.0, rate = 44100.0, gainDb = -7.5, k = 1.9723865877712032;
  const double A = Exp10(gainDb / 40.0);
  const double sqrtA = std::sqrt(A);
  const double g = Tan((f / rate) * 3.141592653589793) * sqrtA;
  const double a1 = 1.0 / (g * (g + k) + 1.0);
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double m0 = A * A;
  const double m1 = A * ((1.0 - A) * k);
  const double m2 = 1.0 - A * A;

  SVF s;
  s.CalcHighShelf(f, rate, gainDb);
  EXPECT_EQ((std::array{s.a1, s.a2, s.a3, s.m0, s.m1, s.m2, s.A, s.sqrtA}),
            (std::array{a1, a2, a3, m0, m1, m2, A, sqrtA}));

  double ic1eq = 0.0, ic2eq = 0.0;
  for (const double v0 : response::Noise(64, 4)) {
    const double v3 = v0 - ic2eq;
    const double v1 = a1 * ic1eq + a2 * v3;
    // v2 needs ic1eq from before this sample, so both states are updated only after v1 and v2 are
    // known.
    const double v2 = (ic2eq + a2 * ic1eq) + a3 * v3;
    ic1eq = (v1 + v1) - ic1eq;
    ic2eq = (v2 + v2) - ic2eq;
    ASSERT_EQ(s.Process(v0), (m0 * v0 + m1 * v1) + m2 * v2);
    ASSERT_EQ((std::array{s.lastV1, s.lastV2, s.lastV3, s.ic1eq, s.ic2eq}),
              (std::array{v1, v2, v3, ic1eq, ic2eq}));
  }
}

TEST(SVF, ConstructionIsUnityGainWithEmptyStates) {
  // The two ones are A and sqrtA; coefficients and states start at zero.
  EXPECT_EQ(Fields(SVF{}),
            (std::array{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
}

// Comparing bits tells 0.0 from -0.0, which == treats as equal.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// One mode's inputs, the same in both forms.
struct ModeCase {
  std::string name;
  std::function<void(SVF&, double f, double rate, double gainDb, double q)> scalar;
  // Lane 0 is left and lane 1 right. Modes without a gain or q ignore those arguments, so one
  // signature serves all five.
  std::function<void(BasicSVF<Pair>&, Pair f, Pair rate, Pair gainDb, Pair q)> lanes;
};

// The block stage computes left and right in two lanes: each lane must be the scalar mode's
// result, over the whole range of inputs, beyond the frequency limit and at non-finite gains.
TEST(SVF, TwoLanesGiveEachChannelTheScalarModesBits) {
  const ModeCase cases[] = {
      {"highpass", [](SVF& s, double f, double r, double, double) { s.CalcHighpass(f, r); },
       [](BasicSVF<Pair>& s, Pair f, Pair r, Pair, Pair) { s.CalcHighpass(f, r); }},
      {"lowpass", [](SVF& s, double f, double r, double, double) { s.CalcLowpass(f, r); },
       [](BasicSVF<Pair>& s, Pair f, Pair r, Pair, Pair) { s.CalcLowpass(f, r); }},
      {"low shelf", [](SVF& s, double f, double r, double g, double) { s.CalcLowShelf(f, r, g); },
       [](BasicSVF<Pair>& s, Pair f, Pair r, Pair g, Pair) { s.CalcLowShelf(f, r, g); }},
      {"bell", [](SVF& s, double f, double r, double g, double q) { s.CalcBell(f, r, g, q); },
       [](BasicSVF<Pair>& s, Pair f, Pair r, Pair g, Pair q) { s.CalcBell(f, r, g, q); }},
      {"high shelf", [](SVF& s, double f, double r, double g, double) { s.CalcHighShelf(f, r, g); },
       [](BasicSVF<Pair>& s, Pair f, Pair r, Pair g, Pair) { s.CalcHighShelf(f, r, g); }},
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double kEdgeGains[] = {0.0, -0.0, 18.0, -18.0, 300.0, -400.0, nan, inf, -inf};
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int n = 0; n < 4000; ++n) {
    double f[2], rate[2], gainDb[2], q[2];
    // Each channel draws its own inputs, so a value that strays into the other lane shows up as a
    // mismatch.
    for (int c = 0; c < 2; ++c) {
      rate[c] = 8000.0 + 376000.0 * unit(random);
      // Every seventh round spreads f up to the full rate, so about half of those draws pass the
      // limit at 0.49. The others reach 0.52 of the rate and pass it now and then.
      f[c] = (n % 7 == 0 ? 1.0 : 0.52) * rate[c] * unit(random);
      gainDb[c] = n % 5 == 0 ? kEdgeGains[random() % std::size(kEdgeGains)] : 36.0 * unit(random) - 18.0;
      q[c] = 0.05 + unit(random);
    }
    for (const auto& [name, scalar, lanes] : cases) {
      SVF channel[2];
      for (int c = 0; c < 2; ++c) scalar(channel[c], f[c], rate[c], gainDb[c], q[c]);
      BasicSVF<Pair> both;
      lanes(both, Pair{f[0], f[1]}, Pair{rate[0], rate[1]}, Pair{gainDb[0], gainDb[1]}, Pair{q[0], q[1]});
      SVF left, right;
      Split(both, left, right);
      for (int c = 0; c < 2; ++c) {
        const auto expected = Fields(channel[c]), got = Fields(c == 0 ? left : right);
        // Two NaNs count as equal whatever their sign and payload; anything else must match bit
        // for bit.
        for (size_t i = 0; i < expected.size(); ++i)
          ASSERT_TRUE(Bits(got[i]) == Bits(expected[i]) || (std::isnan(got[i]) && std::isnan(expected[i])))
              << name << ", field " << i << ", channel " << c << ": f " << f[c] << ", rate " << rate[c]
              << ", gain " << gainDb[c] << ", q " << q[c];
      }
    }
  }
}

struct TickCase {
  std::string name;
  double z;
  double target;
  double expected;
};

TEST(Smoother, ZeroAndSubnormalResultsFlushToPositiveZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const Smoother fresh;
  // Normal doubles start at DBL_MIN, about 2.2e-308. The step to 1e-307 falls below that only
  // while b is under about 0.22, and the normal decay case needs a of at least 0.5, so new
  // construction values may call for new cases.
  const TickCase cases[] = {
      {"zero to zero", 0.0, 0.0, 0.0},
      {"negative zero target", 0.0, -0.0, 0.0},
      {"negative zero to negative zero", -0.0, -0.0, 0.0},
      {"subnormal step up", 0.0, 1e-307, 0.0},
      {"subnormal step down", 0.0, -1e-307, 0.0},
      {"decay below the normal range", DBL_MIN, 0.0, 0.0},
      {"smallest step that stays normal", 0.0, 1e-300, 1e-300 * fresh.b},
      {"normal decay", 2.0 * DBL_MIN, 0.0, (2.0 * DBL_MIN) * fresh.a},
      {"infinity", 0.0, inf, inf},
      {"negative infinity", 0.0, -inf, -inf},
  };
  for (const auto& [name, z, target, expected] : cases) {
    Smoother s;
    s.z = z;
    const double result = s.Tick(target);
    EXPECT_EQ(Bits(result), Bits(expected)) << name << ": " << result;
    // The stored state has to be flushed too, or the next tick would start from the subnormal.
    EXPECT_EQ(Bits(s.z), Bits(result)) << name;
  }
}

// Each tick computes target * b + z * a, so a NaN in z feeds every later result and only writing z
// clears it.
TEST(Smoother, NaNPersistsUntilZIsSnapped) {
  Smoother s;
  EXPECT_TRUE(std::isnan(s.Tick(std::numeric_limits<double>::quiet_NaN())));
  for (int n = 0; n < 1000; ++n) ASSERT_TRUE(std::isnan(s.Tick(1.0))) << "tick " << n;
  s.z = 1.0;
  EXPECT_EQ(s.Tick(1.0), 1.0);
}

TEST(Smoother, TickKeepsItsOrderOfOperations) {
  Smoother s;
  s.a = std::exp(-6.283185307179586 / (44100.0 * 0.0001));
  s.b = 1.0 - s.a;
  double z = 0.0;
  for (const double target : response::Noise(64, 6)) {
    // The form z + b * (target - z) is equal on paper but rounds differently.
    z = target * s.b + z * s.a;
    ASSERT_EQ(s.Tick(target), z);
  }
}

struct StepCase {
  std::string name;
  double pole;
  int ticks;
};

// Moving from 0 to 1 leaves 1 - z = a^n after n ticks, and moving from 1 to 0 leaves z = a^n, so
// both directions are checked against one power.
TEST(Smoother, LeavesTheFractionAToTheNOfAStep) {
  const StepCase cases[] = {
      {"construction pole, one tick", Smoother{}.a, 1},
      {"construction pole, 100 ticks", Smoother{}.a, 100},
      {"fast pole at 44.1 kHz, one block", std::exp(-6.283185307179586 / (44100.0 * 0.0001)), 2},
      {"fast pole at 96 kHz, one block", std::exp(-6.283185307179586 / (96000.0 * 0.0001)), 2},
      {"slow pole at 48 kHz, 1000 samples", std::exp(-6.283185307179586 / (48000.0 * 0.1)), 4000},
  };
  for (const auto& [name, pole, ticks] : cases) {
    Smoother up;
    Smoother down;
    for (Smoother* s : {&up, &down}) {
      s->a = pole;
      // Setting a does not change b. Their sum must be 1 for a settled value to equal its target.
      s->b = 1.0 - pole;
    }
    down.z = 1.0;
    for (int n = 0; n < ticks; ++n) {
      up.Tick(1.0);
      down.Tick(0.0);
    }
    const double left = std::pow(pole, ticks);
    EXPECT_NEAR(1.0 - up.z, left, 1e-12) << name;
    EXPECT_NEAR(down.z, left, 1e-12) << name;
  }
  Smoother block;
  block.a = std::exp(-6.283185307179586 / (44100.0 * 0.0001));
  block.b = 1.0 - block.a;
  block.Tick(1.0);
  // The pole is exp(-6.2832 / 4.41), about 0.241, so two ticks leave 0.241^2 = 0.058 of the step
  // and z reaches about 0.942.
  EXPECT_NEAR(block.Tick(1.0), 0.94, 0.005);
}

}  // namespace
