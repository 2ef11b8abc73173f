#pragma once
// The chain as it first ran, one frame at a time through every stage, with filter objects of its
// own: the reference the fast chain must match bit for bit. Parameters, derived members,
// smoothers, Blend Link and latency are the plug-in's.
#include "ORVANTE.h"
#include "ShiftingHalfBand.h"

class Oracle : public ORVANTE
{
public:
  Oracle() : ORVANTE(iplug::InstanceInfo{}) {}

  // One frame's pair of samples on its way through the chain.
  struct Stereo
  {
    double l, r;
  };

  void ProcessBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames) override;
  void OnReset() override;

private:
  void RunBlockStage();
  void CalcMidBand(M73 (&model)[2], SVF (&bell)[2], double& q, const Relaxed<BandSwitch>& band,
                   int potSmoother, int gainSmoother, const Relaxed<double>& gainDb);
  Stereo InputStage(double inL, double inR);
  Stereo Waveshape(Stereo trimmed);
  Stereo LowBand(Stereo in);
  Stereo MidBand(Stereo in, M73 (&model)[2], SVF (&bell)[2], ShiftingOSEQ* decimators,
                 int blendSmoother);
  Stereo HighBand(Stereo in);
  Stereo Crossfade(Stereo clean, Stereo model, int blendSmoother);
  void OutputStage(Stereo high, double& outL, double& outR);
  void SilenceFromFirstNonFinite(iplug::sample** outputs, int nFrames);
  void ClearAudioHistories();

  double mMidAQ = 0.0;
  double mMidBQ = 0.0;
  ShiftingOSAA mOSAA[8];
  ShiftingOSEQ mOSEQ[8];
  L73 mLowModel[2];
  M73 mMidAModel[2];
  M73 mMidBModel[2];
  H73 mHighModel[2];
  SVF mLowShelf[2];
  SVF mMidABell[2];
  SVF mMidBBell[2];
  SVF mHighShelf[2];
  SVF mHighpassFilter[2];
  SVF mLowpassFilter[2];
  double mDenormOffset = 1e-15;
  bool mHistoriesStale = false;
  bool mWaveshaperFiltersStale = false;
};
