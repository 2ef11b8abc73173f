// Once per block, before any sample: smoother poles, section coefficients and the bells' width.
#include "Math.h"
#include "ORVANTE.h"

void ORVANTE::RunBlockStage()
{
  const double fs = GetSampleRate();
  const double aFast = Exp(-6.283185307179586 / (fs * 0.0001));
  const double aSlow = Exp(-6.283185307179586 / (fs * 0.1));
  for (int i = 0; i < kNumSmoothers; ++i)
  {
    mSmoothers[i].a = i == kSmoothTrim ? aSlow : aFast;
    mSmoothers[i].b = 1.0 - mSmoothers[i].a;
  }

  // Each channel's section gets its own tick, so left and right differ by one step while a
  // target moves.
  for (SVF& section : mHighpassFilter)
    section.CalcHighpass(Tick(kSmoothHighpass) + (-18.0), fs);
  for (SVF& section : mLowpassFilter)
    section.CalcLowpass(Tick(kSmoothLowpass) * 1000.0, fs);
  for (L73& model : mLowModel)
    model.Calc(fs * 3.0, Tick(kSmoothLowGainPot), mLowSwitch.load().position);
  for (SVF& shelf : mLowShelf)
    shelf.CalcLowShelf(mLowSwitch.load().freqHz, fs, Tick(kSmoothLowGainDb));
  CalcMidBand(mMidAModel, mMidABell, mMidAQ, mMidASwitch, kSmoothMidAGainPot, kSmoothMidAGainDb,
              mMidAGainDb);
  CalcMidBand(mMidBModel, mMidBBell, mMidBQ, mMidBSwitch, kSmoothMidBGainPot, kSmoothMidBGainDb,
              mMidBGainDb);
  for (H73& model : mHighModel)
    model.Calc(fs / static_cast<double>(mHighSwitch.load().position), Tick(kSmoothHighGainPot));
  for (SVF& shelf : mHighShelf)
    shelf.CalcHighShelf(mHighSwitch.load().freqHz, fs, Tick(kSmoothHighGainDb));
}

// The mid bands run at twice the host rate. The bell's width follows the stored gain at once,
// its gain the smoother; the left tick shares the width's reading of the gain.
void ORVANTE::CalcMidBand(M73 (&model)[2], SVF (&bell)[2], double& q,
                          const Relaxed<BandSwitch>& band, int potSmoother, int gainSmoother,
                          const Relaxed<double>& gainDb)
{
  const double fs = GetSampleRate();
  for (M73& section : model)
    section.Calc(fs + fs, Tick(potSmoother), band.load().position);

  const double gain = gainDb.load();
  if (gain > 0.0)
    q = gain / 18.0 + 0.05;
  else if (gain <= 0.0)
    q = gain / (-18.0) + 0.05;

  bell[0].CalcBell(band.load().freqHz, fs + fs, mSmoothers[gainSmoother].Tick(gain), q);
  bell[1].CalcBell(band.load().freqHz, fs + fs, Tick(gainSmoother), q);
}
