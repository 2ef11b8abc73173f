// Once per block, before any sample: smoother poles, section coefficients and the bells' width.
// A pair of sections (left, right) whose inputs have the bits of the last block's keeps its
// coefficients; a pair whose inputs changed gets both channels' from one two-lane computation.
#include "Math.h"
#include "ORVANTE.h"

namespace
{
// The modes write only the coefficients, so the states pass through the lanes unchanged.
template <typename Mode>
void CalcBoth(SVF (&sections)[2], Mode mode)
{
  BasicSVF<Pair> lanes = Join(sections[0], sections[1]);
  mode(lanes);
  Split(lanes, sections[0], sections[1]);
}

// Each channel's section reads the switch for itself.
Pair Frequencies(const Relaxed<BandSwitch>& band)
{
  const double left = band.load().freqHz;
  const double right = band.load().freqHz;
  return Pair{left, right};
}

template <typename Model>
void CalcModels(Model (&models)[2], LastInputs<5>& last, double k, Pair pot,
                const Relaxed<BandSwitch>& band)
{
  const int position[2] = {band.load().position, band.load().position};
  if (!last.Changed({k, pot[0], pot[1], static_cast<double>(position[0]),
                     static_cast<double>(position[1])}))
    return;
  for (int c = 0; c < 2; ++c)
    models[c].Calc(k, pot[c], position[c]);
}
} // namespace

void ORVANTE::RunBlockStage()
{
  BlockStageInputs& last = mBlockStageInputs;
  const double fs = GetSampleRate();
  const Pair rate{fs, fs};
  if (last.poles.Changed({fs}))
  {
    const double aFast = Exp(-6.283185307179586 / (fs * 0.0001));
    const double aSlow = Exp(-6.283185307179586 / (fs * 0.1));
    for (int i = 0; i < kNumSmoothers; ++i)
    {
      mSmoothers[i].a = i == kSmoothTrim ? aSlow : aFast;
      mSmoothers[i].b = 1.0 - mSmoothers[i].a;
    }
  }

  // Each channel's section gets its own tick, so left and right differ by one step while a
  // target moves.
  const Pair highpass = TickBoth(kSmoothHighpass) + (-18.0);
  if (last.highpass.Changed({highpass[0], highpass[1], fs}))
    CalcBoth(mHighpassFilter, [&](BasicSVF<Pair>& s) { s.CalcHighpass(highpass, rate); });
  const Pair lowpass = TickBoth(kSmoothLowpass) * 1000.0;
  if (last.lowpass.Changed({lowpass[0], lowpass[1], fs}))
    CalcBoth(mLowpassFilter, [&](BasicSVF<Pair>& s) { s.CalcLowpass(lowpass, rate); });

  CalcModels(mLowModel, last.lowModel, fs * 3.0, TickBoth(kSmoothLowGainPot), mLowSwitch);
  const Pair lowFreq = Frequencies(mLowSwitch);
  const Pair lowGain = TickBoth(kSmoothLowGainDb);
  if (last.lowShelf.Changed({lowFreq[0], lowFreq[1], fs, lowGain[0], lowGain[1]}))
    CalcBoth(mLowShelf, [&](BasicSVF<Pair>& s) { s.CalcLowShelf(lowFreq, rate, lowGain); });

  CalcMidBand(mMidAModel, mMidABell, mMidAQ, last.midA, mMidASwitch, kSmoothMidAGainPot,
              kSmoothMidAGainDb, mMidAGainDb);
  CalcMidBand(mMidBModel, mMidBBell, mMidBQ, last.midB, mMidBSwitch, kSmoothMidBGainPot,
              kSmoothMidBGainDb, mMidBGainDb);

  // The switch sets the high model's frequency through k alone.
  const double highKL = fs / static_cast<double>(mHighSwitch.load().position);
  const double highKR = fs / static_cast<double>(mHighSwitch.load().position);
  const Pair highPot = TickBoth(kSmoothHighGainPot);
  if (last.highModel.Changed({highKL, highKR, highPot[0], highPot[1]}))
  {
    mHighModel[0].Calc(highKL, highPot[0]);
    mHighModel[1].Calc(highKR, highPot[1]);
  }
  const Pair highFreq = Frequencies(mHighSwitch);
  const Pair highGain = TickBoth(kSmoothHighGainDb);
  if (last.highShelf.Changed({highFreq[0], highFreq[1], fs, highGain[0], highGain[1]}))
    CalcBoth(mHighShelf, [&](BasicSVF<Pair>& s) { s.CalcHighShelf(highFreq, rate, highGain); });
}

// The mid bands run at twice the host rate. The bell's width follows the stored gain at once,
// its gain the smoother; the left tick shares the width's reading of the gain.
void ORVANTE::CalcMidBand(M73 (&model)[2], SVF (&bell)[2], double& q, MidBandInputs& last,
                          const Relaxed<BandSwitch>& band, int potSmoother, int gainSmoother,
                          const Relaxed<double>& gainDb)
{
  const double rate = GetSampleRate() + GetSampleRate();
  CalcModels(model, last.model, rate, TickBoth(potSmoother), band);

  const double gain = gainDb.load();
  if (gain > 0.0)
    q = gain / 18.0 + 0.05;
  else if (gain <= 0.0)
    q = gain / (-18.0) + 0.05;

  const Pair freq = Frequencies(band);
  const double gainL = mSmoothers[gainSmoother].Tick(gain);
  const double gainR = Tick(gainSmoother);
  if (last.bell.Changed({freq[0], freq[1], rate, gainL, gainR, q}))
    CalcBoth(bell, [&](BasicSVF<Pair>& s) {
      s.CalcBell(freq, Pair{rate, rate}, Pair{gainL, gainR}, Pair{q, q});
    });
}
