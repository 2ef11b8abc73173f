#pragma once
// The ORVANTE equaliser: four bands, each a circuit-modelled section crossfaded with a clean
// state-variable section, behind high- and low-pass filters and a pair of waveshapers.
#include <atomic>
#include <cstdint>

#include "EParams.h"
#include "H73.h"
#include "IPlugAAX.h"
#include "IPlugQueue.h"
#include "L73.h"
#include "Lanes.h"
#include "LastInputs.h"
#include "M73.h"
#include "OSAA.h"
#include "OSEQ.h"
#include "Relaxed.h"
#include "SVF.h"
#include "Smoother.h"
#include "VectorTarget.h"

class ORVANTE : public iplug::IPlugAAX
{
public:
  explicit ORVANTE(const iplug::InstanceInfo& info);
  ~ORVANTE() override;

  // The chain runs stage by stage over chunks of this many frames: the frames of one stage overlap
  // in the processor, where one frame through the whole chain would wait on each step in turn.
  static constexpr int kChunkFrames = 64;

  using iplug::IPlugAAX::OnParamChange;
  void OnParamChange(int paramIdx) override;
  void OnIdle() override;
  void ProcessBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames) override;
  void OnReset() override;

  // Values from the host and from the editor: a non-finite one is refused, the host's limited
  // to 0..1 before the parameter's shape.
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID paramID, double value,
                                            AAX_EUpdateSource source) override;
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;

  // The state chunk: the editor's width, height and scale, then the 20 values in index order.
  bool SerializeState(iplug::IByteChunk& chunk) const override;
  int UnserializeState(const iplug::IByteChunk& chunk, int startPos) override;

protected:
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

  void DefineParameters();
  int ReadEditorFields(const iplug::IByteChunk& chunk, int startPos);

  // The block, in the order it runs.
  void RegisterForIdle(bool live);
  void ApplyBlendLink();
  void QueueEditorRefresh();
  void RunBlockStage();
  // The inputs each pair of sections (left, right) last had its coefficients from.
  struct MidBandInputs
  {
    LastInputs<5> model;
    LastInputs<6> bell;
  };
  struct BlockStageInputs
  {
    LastInputs<1> poles;
    LastInputs<3> highpass, lowpass;
    LastInputs<5> lowModel, lowShelf;
    MidBandInputs midA, midB;
    LastInputs<4> highModel;
    LastInputs<5> highShelf;
  };
  void CalcMidBand(M73 (&model)[2], SVF (&bell)[2], double& q, MidBandInputs& last,
                   const Relaxed<BandSwitch>& band, int potSmoother, int gainSmoother,
                   const Relaxed<double>& gainDb);
  // A chunk's frames between two stages, left and right side by side in each.
  using Chunk = Pair[kChunkFrames];
  // The bands in the order of the chain, for their crossfade weights.
  enum EBand
  {
    kLowBand,
    kMidABand,
    kMidBBand,
    kHighBand,
    kNumBands
  };
  // The crossfade's weights of one frame in percent, left and right side by side.
  struct Weights
  {
    Pair clean, model;
  };
  // What the stages take per frame from Bypass and the smoothers, read for a whole chunk before
  // they run, each smoother in the order of its ticks: the smoothers' recurrences then overlap
  // one another instead of each holding up its stage. A frame that passes through dry does not
  // run the output stage, nor take its ticks.
  struct ChunkTicks
  {
    int32_t active[kChunkFrames];
    Pair trimIn[kChunkFrames];
    Pair trimOut[kChunkFrames];
    Pair outputGain[kChunkFrames];
    Weights weights[kNumBands][kChunkFrames];
  };
  // The chunk stages, written once and built for each vector target in its own file
  // (ChunkStages.h); the instance calls one target's chunk function, chosen at construction.
  // Each stage inlines whatever it calls, so that no inline function of the shared headers is
  // emitted with a wider target's instructions, where the linker might pick it for every caller.
  using ChunkFunction = int32_t (ORVANTE::*)(const iplug::sample* inL, const iplug::sample* inR,
                                             iplug::sample* outL, iplug::sample* outR, int n);
  static ChunkFunction ChunkFunctionFor(VectorTarget target);
  template <VectorTarget>
  [[gnu::flatten]] int32_t ProcessChunk(const iplug::sample* inL, const iplug::sample* inR,
                                        iplug::sample* outL, iplug::sample* outR, int n);
  template <VectorTarget>
  [[gnu::flatten, gnu::noinline]] void InputStage(const iplug::sample* inL,
                                                  const iplug::sample* inR, Chunk& x, int n);
  template <VectorTarget>
  [[gnu::flatten, gnu::noinline]] void Waveshape(Chunk& x, int n);
  template <VectorTarget>
  [[gnu::flatten, gnu::noinline]] void LowBand(Chunk& x, int n);
  template <VectorTarget>
  [[gnu::flatten, gnu::noinline]] void MidBands(Chunk& x, int n);
  template <VectorTarget>
  [[gnu::flatten, gnu::noinline]] void HighBand(Chunk& x, int n);
  template <VectorTarget>
  [[gnu::flatten, gnu::noinline]] void OutputStage(const Chunk& x, double offset,
                                                   const iplug::sample* inL,
                                                   const iplug::sample* inR, iplug::sample* outL,
                                                   iplug::sample* outR, int n);
  static Pair Crossfade(Pair clean, Pair model, const Weights& w);
  void TickChunk(int n);
  void PassThroughBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames);
  void SilenceFromFirstNonFinite(iplug::sample** outputs, int nFrames);
  void ClearAudioHistories();
  void MarkMasterBypass();
  void ClearHalfBandHistories();
  void ReportLatency(int32_t active);

  // The derived member that each smoother follows.
  static const Relaxed<double> ORVANTE::*const kSmootherTargets[kNumSmoothers];

  double Target(int smoother) const { return (this->*kSmootherTargets[smoother]).load(); }
  double Tick(int smoother) { return mSmoothers[smoother].Tick(Target(smoother)); }
  // The left channel's tick, then the right's.
  Pair TickBoth(int smoother)
  {
    const double left = Tick(smoother);
    const double right = Tick(smoother);
    return Pair{left, right};
  }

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
  double mMidAQ = 0.0;
  double mMidBQ = 0.0;
  BlockStageInputs mBlockStageInputs;
  Relaxed<int32_t> mLatencySamples;

  // The twice-rate waveshaper path: an up-filter per channel L, R, which both waveshapers share,
  // and a down-filter per waveshaper and channel: A L, A R, B L, B R.
  BasicOSAA<Pair> mUpFilter;
  BasicOSAA<Quad> mDownFilters;
  // Decimators of the twice-rate mid bands: model L, R, bell L, R.
  BasicOSEQ<Quad> mMidADecimators;
  BasicOSEQ<Quad> mMidBDecimators;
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
  Smoother mSmoothers[kNumSmoothers];
  // Blend Link's refresh of the editor: filled on the audio thread, drained in OnIdle.
  iplug::IPlugQueue<iplug::ParamTuple> mBlendLinkQueue{8192};
  // Audio-thread flags: a path that did not run holds stale audio, which must not come back
  // when it runs again; nor may a non-finite value, once it is in a history.
  bool mHistoriesStale = false;
  bool mWaveshaperFiltersStale = false;
  // Set from the host's thread when its master bypass goes on or off; taken by the next block.
  std::atomic<bool> mMasterBypassed{false};
  const ChunkFunction mProcessChunk;
  // Written afresh for every chunk, so never stale: the ticks, and what the waveshaper and mid
  // band stages pass from one of their loops to the next.
  ChunkTicks mTicks;
  // What one stage passes between its loops, in storage that the stages share: the waveshapers'
  // tanh arguments (at most ten lanes for each of a chunk's shapes), or half-band filters' runs.
  union StageScratch
  {
    alignas(64) double tanhLanes[10 * 2 * kChunkFrames + 8];
    BasicOSAA<Pair>::Run upRun;
    BasicOSAA<Quad>::Run downRun;
    BasicOSEQ<Quad>::Run midRuns[2];
  };
  StageScratch mScratch;
  // The waveshaper stage over a chunk: per frame what it read, and the shapes, one per frame at
  // the host rate and the sample and the zero after it at twice the rate.
  struct ShaperFrame
  {
    double driveA, driveB, inputPercent;
    bool twiceRate, clearFilters;
  };
  ShaperFrame mShaperFrames[kChunkFrames];
  Quad mShapes[2 * kChunkFrames];
};
