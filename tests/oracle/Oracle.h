#pragma once
// The chain as it first ran, one frame at a time through every stage, with a block stage,
// sections, smoothers and half-band filters of its own: the reference the fast chain must match
// bit for bit. Of the plug-in it takes only the parameters and the derived members that
// OnParamChange writes; its own members hide the plug-in's of the same names, so nothing here
// reaches the plug-in's chain.
#include "ORVANTE.h"
#include "PlainSections.h"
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
  // The bank of smoothers, by the derived member each one follows.
  enum ESmoother
  {
    kSmoothLowGainDb,
    kSmoothLowGainPot,
    kSmoothLowBlend,
    kSmoothMidAGainDb,
    kSmoothMidAGainPot,
    kSmoothMidABlend,
    kSmoothMidBGainDb,
    kSmoothMidBGainPot,
    kSmoothMidBBlend,
    kSmoothHighGainDb,
    kSmoothHighGainPot,
    kSmoothHighBlend,
    kSmoothOutputGain,
    kSmoothHighpass,
    kSmoothLowpass,
    kSmoothTrim,
    kNumSmoothers
  };
  static const Relaxed<double> ORVANTE::*const kSmootherTargets[kNumSmoothers];

  // What the frames of one chunk read of the members that may change during a block: the
  // plug-in reads Bypass and the smoothers' targets for a whole chunk before it reads the
  // chunk's input, and the waveshapers' members after.
  struct FrameTargets
  {
    int32_t active;
    double smoothed[kNumSmoothers];
  };
  struct ShaperMembers
  {
    double driveA, driveB, inputPercent;
    int32_t oversampleFactor;
  };

  void ApplyBlendLink();
  void RunBlockStage();
  void CalcMidBand(plain::M73 (&model)[2], plain::SVF (&bell)[2], double& q,
                   const Relaxed<BandSwitch>& band, int potSmoother, int gainSmoother,
                   const Relaxed<double>& gainDb);
  int32_t ProcessChunk(const iplug::sample* inL, const iplug::sample* inR, iplug::sample* outL,
                       iplug::sample* outR, int n);
  Stereo InputStage(double inL, double inR);
  Stereo Waveshape(Stereo trimmed);
  Stereo LowBand(Stereo in);
  Stereo MidBand(Stereo in, plain::M73 (&model)[2], plain::SVF (&bell)[2],
                 ShiftingOSEQ* decimators, int blendSmoother);
  Stereo HighBand(Stereo in);
  Stereo Crossfade(Stereo clean, Stereo model, int blendSmoother);
  void OutputStage(Stereo high, double& outL, double& outR);
  void PassThroughBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames);
  void SilenceFromFirstNonFinite(iplug::sample** outputs, int nFrames);
  void ReportLatency(int32_t active);
  void ClearAudioHistories();
  void ClearHalfBandHistories();

  // A tick of the block stage reads its target there and then; a frame's tick takes the
  // chunk's reading.
  double BlockTick(int smoother)
  {
    return mSmoothers[smoother].Tick((this->*kSmootherTargets[smoother]).load());
  }
  double Tick(int smoother) { return mSmoothers[smoother].Tick(mTargets.smoothed[smoother]); }

  plain::Smoother mSmoothers[kNumSmoothers];
  plain::SVF mHighpassFilter[2];
  plain::SVF mLowpassFilter[2];
  plain::L73 mLowModel[2];
  plain::SVF mLowShelf[2];
  plain::M73 mMidAModel[2];
  plain::SVF mMidABell[2];
  plain::M73 mMidBModel[2];
  plain::SVF mMidBBell[2];
  plain::H73 mHighModel[2];
  plain::SVF mHighShelf[2];
  double mMidAQ = 0.0;
  double mMidBQ = 0.0;
  // Waveshaper A's up L, down L, up R, down R, then B's.
  ShiftingOSAA mOSAA[8];
  // Mid A's model L, R, bell L, R, then Mid B's.
  ShiftingOSEQ mOSEQ[8];
  double mDenormOffset = 1e-15;
  // A path that did not run holds stale audio, as does a history that took a non-finite value.
  bool mHistoriesStale = false;
  bool mWaveshaperFiltersStale = false;
  FrameTargets mTargets{};
  ShaperMembers mShaper{};
};
