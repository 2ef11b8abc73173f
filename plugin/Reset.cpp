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
  for (OSAA& filter : mOSAA)
    filter.Clear();
  for (OSEQ& decimator : mOSEQ)
    decimator.Clear();
  for (int k = 0; k < kNumSmoothers; ++k)
    mSmoothers[k].z = (this->*kSmootherTargets[k]).load();
}
