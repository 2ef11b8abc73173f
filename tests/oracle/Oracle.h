#pragma once
// The chain as it first ran, one frame at a time through every stage, with half-band filters of
// its own: the reference the fast chain must match bit for bit. Parameters, derived members,
// smoothers, the block stage with the sections it sets, Blend Link and latency are the plug-in's.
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
  Stereo InputStage(double inL, double inR);
  Stereo Waveshape(Stereo trimmed);
  Stereo LowBand(Stereo in);
  Stereo MidBand(Stereo in, M73 (&model)[2], SVF (&bell)[2], ShiftingOSEQ* decimators,
                 int blendSmoother);
  Stereo HighBand(Stereo in);
  Stereo Crossfade(Stereo clean, Stereo model, int blendSmoother);
  void OutputStage(Stereo high, double& outL, double& outR);
  void ClearAudioHistories();

  ShiftingOSAA mOSAA[8];
  ShiftingOSEQ mOSEQ[8];
};
