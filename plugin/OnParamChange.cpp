#include <array>

#include "Math.h"
#include "ORVANTE.h"

namespace
{
// Switch rows: model position and clean-section frequency. The mid row 3 is 3200 Hz, not the
// 3600 its text says, and the high rows are two thirds of their texts.
constexpr std::array<BandSwitch, 4> kLowTable{{{1, 35}, {2, 60}, {3, 110}, {4, 220}}};
constexpr std::array<BandSwitch, 6> kMidTable{
  {{1, 360}, {2, 700}, {3, 1600}, {4, 3200}, {5, 4800}, {6, 7200}}};
constexpr std::array<BandSwitch, 5> kHighTable{
  {{1, 3333}, {2, 4666}, {3, 6666}, {4, 8333}, {5, 10000}}};

// c + ((v - a) / (b - a)) * (d - c), unclamped, in exactly this order.
double Map(double v, double a, double b, double c, double d)
{
  const double t = (v - a) / (b - a);
  return c + t * (d - c);
}

double DbToAmp(double db) { return Exp10(db / 20.0); }

// Truncation toward zero; false for NaN and for values beyond the int32 range.
bool Truncate(double v, int& p)
{
  if (!(v > -2147483649.0 && v < 2147483648.0))
    return false;
  p = static_cast<int>(v);
  return true;
}

template <size_t N>
void SelectRow(double v, const std::array<BandSwitch, N>& table, Relaxed<BandSwitch>& member)
{
  int p = 0;
  if (Truncate(v, p) && p >= 0 && p < static_cast<int>(N))
    member.store(table[p]);
}

// Calls set(0) or set(1) for a 0/1 switch; any other value leaves the members as they are.
template <typename Set>
void SelectOnOff(double v, Set set)
{
  int p = 0;
  if (Truncate(v, p) && (p == 0 || p == 1))
    set(p);
}
} // namespace

void ORVANTE::OnParamChange(int paramIdx)
{
  if (static_cast<unsigned>(paramIdx) >= static_cast<unsigned>(kNumParams))
    return;
  const double v = GetParam(paramIdx)->Value();

  switch (paramIdx)
  {
    case kLowFreq: SelectRow(v, kLowTable, mLowSwitch); break;
    case kLowGain:
      mLowGainDb.store(v);
      mLowGainPot.store(Map(v, -18.0, 18.0, 0.01, 0.99));
      break;
    case kLowBlend: mLowBlend.store(v); break;
    case kMidBFreq: SelectRow(v, kMidTable, mMidBSwitch); break;
    case kMidBGain:
      mMidBGainDb.store(v);
      mMidBGainPot.store(Map(v, -18.0, 18.0, 0.99, 0.01));
      break;
    case kMidBBlend: mMidBBlend.store(v); break;
    case kMidAFreq: SelectRow(v, kMidTable, mMidASwitch); break;
    case kMidAGain:
      mMidAGainDb.store(v);
      mMidAGainPot.store(Map(v, -18.0, 18.0, 0.99, 0.01));
      break;
    case kMidABlend: mMidABlend.store(v); break;
    case kHighFreq: SelectRow(v, kHighTable, mHighSwitch); break;
    case kHighGain:
      mHighGainDb.store(v);
      mHighGainPot.store(Map(v, -18.0, 18.0, 0.0, 1.0));
      break;
    case kHighBlend: mHighBlend.store(v); break;
    case kHighpass: mHighpassHz.store(v); break;
    case kLowpass: mLowpassKHz.store(v); break;
    case kInput:
      mInputPercent.store(v);
      mDriveB.store(DbToAmp(Map(v, 0.0, 100.0, 24.0, -56.0)));
      mDriveA.store(DbToAmp(Map(v, 0.0, 100.0, -56.0, 24.0)));
      break;
    case kOutput: mOutputGain.store(DbToAmp(v)); break;
    case kTrim: mTrimGain.store(DbToAmp(v)); break;
    case kBypass: SelectOnOff(v, [this](int p) { mActive.store(p); }); break;
    case kOversampling:
      SelectOnOff(v, [this](int p) {
        mOversampleFactor.store(p ? 2 : 0);
        mLatencySamples.store(p ? 96 : 32);
      });
      break;
    case kBlendLink: SelectOnOff(v, [this](int p) { mBlendLink.store(p); }); break;
  }
}
