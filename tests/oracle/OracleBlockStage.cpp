// Once per block, before any frame: Blend Link, then the smoothers' poles, the sections'
// coefficients and the bells' width, each section with its own tick in the order of the chain.
#include "Oracle.h"

// The host is not told of the copies, and the oracle has no editor to refresh.
void Oracle::ApplyBlendLink()
{
  struct Target
  {
    int param;
    Relaxed<double> ORVANTE::*member;
  };
  static constexpr Target kTargets[] = {{kMidABlend, &Oracle::mMidABlend},
                                        {kMidBBlend, &Oracle::mMidBBlend},
                                        {kHighBlend, &Oracle::mHighBlend}};
  for (const Target& target : kTargets)
  {
    if (mBlendLink.load() != 1)
      return;
    GetParam(target.param)->Set(GetParam(kLowBlend)->Value());
    (this->*target.member).store(mLowBlend.load());
  }
}

void Oracle::RunBlockStage()
{
  const double fs = GetSampleRate();
  const double aFast = plain::Exp(-6.283185307179586 / (fs * 0.0001));
  const double aSlow = plain::Exp(-6.283185307179586 / (fs * 0.1));
  for (int k = 0; k < kNumSmoothers; ++k)
  {
    mSmoothers[k].a = k == kSmoothTrim ? aSlow : aFast;
    mSmoothers[k].b = 1.0 - mSmoothers[k].a;
  }

  for (plain::SVF& section : mHighpassFilter)
    section.CalcHighpass(BlockTick(kSmoothHighpass) + (-18.0), fs);
  for (plain::SVF& section : mLowpassFilter)
    section.CalcLowpass(BlockTick(kSmoothLowpass) * 1000.0, fs);
  for (plain::L73& model : mLowModel)
    model.Calc(fs * 3.0, BlockTick(kSmoothLowGainPot), mLowSwitch.load().position);
  for (plain::SVF& shelf : mLowShelf)
    shelf.CalcLowShelf(mLowSwitch.load().freqHz, fs, BlockTick(kSmoothLowGainDb));
  CalcMidBand(mMidAModel, mMidABell, mMidAQ, mMidASwitch, kSmoothMidAGainPot, kSmoothMidAGainDb,
              mMidAGainDb);
  CalcMidBand(mMidBModel, mMidBBell, mMidBQ, mMidBSwitch, kSmoothMidBGainPot, kSmoothMidBGainDb,
              mMidBGainDb);
  for (plain::H73& model : mHighModel)
    model.Calc(fs / static_cast<double>(mHighSwitch.load().position),
               BlockTick(kSmoothHighGainPot));
  for (plain::SVF& shelf : mHighShelf)
    shelf.CalcHighShelf(mHighSwitch.load().freqHz, fs, BlockTick(kSmoothHighGainDb));
}

// The mid bands run at twice the rate. The bell's width follows the stored gain at once, its
// gain the smoother; the left tick shares the width's reading of the gain.
void Oracle::CalcMidBand(plain::M73 (&model)[2], plain::SVF (&bell)[2], double& q,
                         const Relaxed<BandSwitch>& band, int potSmoother, int gainSmoother,
                         const Relaxed<double>& gainDb)
{
  const double fs = GetSampleRate();
  for (plain::M73& section : model)
    section.Calc(fs + fs, BlockTick(potSmoother), band.load().position);

  const double g = gainDb.load();
  if (g > 0.0)
    q = g / 18.0 + 0.05;
  else if (g <= 0.0)
    q = g / (-18.0) + 0.05;

  bell[0].CalcBell(band.load().freqHz, fs + fs, mSmoothers[gainSmoother].Tick(g), q);
  bell[1].CalcBell(band.load().freqHz, fs + fs, BlockTick(gainSmoother), q);
}
