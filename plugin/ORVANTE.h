#pragma once
// The ORVANTE equaliser: four bands, each a circuit-modelled section crossfaded with a clean
// state-variable section, behind high- and low-pass filters and a pair of waveshapers.
#include <cstdint>

#include "EParams.h"
#include "IPlugAAX.h"
#include "Relaxed.h"

class ORVANTE : public iplug::IPlugAAX
{
public:
  explicit ORVANTE(const iplug::InstanceInfo& info);
  ~ORVANTE() override;

  using iplug::IPlugAAX::OnParamChange;
  void OnParamChange(int paramIdx) override;

protected:
  void DefineParameters();

  // Derived parameter members, written by OnParamChange, read by the audio thread.
  Relaxed<double> mTrimGain;
  Relaxed<int32_t> mBlendLink;
  Relaxed<BandSwitch> mLowSwitch;
  Relaxed<BandSwitch> mMidASwitch;
  Relaxed<BandSwitch> mMidBSwitch;
  Relaxed<BandSwitch> mHighSwitch;
  Relaxed<double> mLowGainDb;
  Relaxed<double> mLowGainPot;
  Relaxed<double> mMidAGainDb;
  Relaxed<double> mMidAGainPot;
  Relaxed<double> mMidBGainDb;
  Relaxed<double> mMidBGainPot;
  Relaxed<double> mHighGainDb;
  Relaxed<double> mHighGainPot;
  Relaxed<double> mLowBlend;
  Relaxed<double> mMidABlend;
  Relaxed<double> mMidBBlend;
  Relaxed<double> mHighBlend;
  Relaxed<double> mHighpassHz;
  Relaxed<double> mLowpassKHz;
  Relaxed<double> mInputPercent;
  Relaxed<double> mDriveA;
  Relaxed<double> mDriveB;
  Relaxed<double> mOutputGain;
  Relaxed<int32_t> mActive;
  Relaxed<int32_t> mOversampleFactor;
  Relaxed<int32_t> mLatencySamples;
};
