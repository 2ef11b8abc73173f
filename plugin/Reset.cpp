// The framework's reset: half-band histories cleared, smoothers started at their targets.
#include "ORVANTE.h"

const Relaxed<double> ORVANTE::*const ORVANTE::kSmootherTargets[kNumSmoothers] = {
  &ORVANTE::mLowGainDb,  &ORVANTE::mLowGainPot,  &ORVANTE::mLowBlend,   &ORVANTE::mMidAGainDb,
  &ORVANTE::mMidAGainPot, &ORVANTE::mMidABlend,  &ORVANTE::mMidBGainDb, &ORVANTE::mMidBGainPot,
  &ORVANTE::mMidBBlend,  &ORVANTE::mHighGainDb,  &ORVANTE::mHighGainPot, &ORVANTE::mHighBlend,
  &ORVANTE::mOutputGain, &ORVANTE::mHighpassHz, &ORVANTE::mLowpassKHz,  &ORVANTE::mTrimGain};

// The band models, the state-variable sections and the chain's offset keep their state.
void ORVANTE::OnReset()
{
  ClearHalfBandHistories();
  for (int k = 0; k < kNumSmoothers; ++k)
    mSmoothers[k].z = (this->*kSmootherTargets[k]).load();
}

// Every history that holds audio goes back to silence; coefficients, the half-band filters'
// offsets, the chain's offset and the smoothers stay.
void ORVANTE::ClearAudioHistories()
{
  for (int c = 0; c < 2; ++c)
  {
    mLowModel[c].ClearHistory();
    mMidAModel[c].ClearHistory();
    mMidBModel[c].ClearHistory();
    mHighModel[c].ClearHistory();
    mLowShelf[c].ClearState();
    mMidABell[c].ClearState();
    mMidBBell[c].ClearState();
    mHighShelf[c].ClearState();
    mHighpassFilter[c].ClearState();
    mLowpassFilter[c].ClearState();
  }
  ClearHalfBandHistories();
}

// Each half-band filter keeps its alternating offset.
void ORVANTE::ClearHalfBandHistories()
{
  mUpFilter.Clear();
  mDownFilters.Clear();
  mMidADecimators.Clear();
  mMidBDecimators.Clear();
}
