// The reset, the clearing of every audio history, and the targets of the smoothers.
#include "Oracle.h"

const Relaxed<double> ORVANTE::*const Oracle::kSmootherTargets[kNumSmoothers] = {
  &Oracle::mLowGainDb,   &Oracle::mLowGainPot,  &Oracle::mLowBlend,    &Oracle::mMidAGainDb,
  &Oracle::mMidAGainPot, &Oracle::mMidABlend,   &Oracle::mMidBGainDb,  &Oracle::mMidBGainPot,
  &Oracle::mMidBBlend,   &Oracle::mHighGainDb,  &Oracle::mHighGainPot, &Oracle::mHighBlend,
  &Oracle::mOutputGain,  &Oracle::mHighpassHz,  &Oracle::mLowpassKHz,  &Oracle::mTrimGain};

// The half-band histories to silence and the smoothers to their targets, a plain copy; the
// band models, the sections and the chain's offset keep their state.
void Oracle::OnReset()
{
  ClearHalfBandHistories();
  for (int k = 0; k < kNumSmoothers; ++k)
    mSmoothers[k].z = (this->*kSmootherTargets[k]).load();
}

// Every history that holds audio back to silence; coefficients, offsets and smoothers stay.
void Oracle::ClearAudioHistories()
{
  for (int c = 0; c < 2; ++c)
  {
    mLowModel[c].ClearHistory();
    mMidAModel[c].ClearHistory();
    mMidBModel[c].ClearHistory();
    mHighModel[c].ClearHistory();
    mHighpassFilter[c].ClearState();
    mLowpassFilter[c].ClearState();
    mLowShelf[c].ClearState();
    mMidABell[c].ClearState();
    mMidBBell[c].ClearState();
    mHighShelf[c].ClearState();
  }
  ClearHalfBandHistories();
}

void Oracle::ClearHalfBandHistories()
{
  for (ShiftingOSAA& filter : mOSAA)
    filter.Clear();
  for (ShiftingOSEQ& decimator : mOSEQ)
    decimator.Clear();
}
