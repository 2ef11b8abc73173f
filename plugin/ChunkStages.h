#pragma once
// The chunk stages, included once by each target's file (StagesSse2.cpp, StagesAvx2.cpp,
// StagesAvx512.cpp), which builds them with that target's flags.
#include "BandStages.h"
#include "InputStage.h"

// The stages in the order of the signal path, each over the whole chunk; returns the last
// frame's Bypass state.
template <VectorTarget target>
int32_t ORVANTE::ProcessChunk(const iplug::sample* inL, const iplug::sample* inR,
                              iplug::sample* outL, iplug::sample* outR, int n)
{
  TickChunk(n);
  // The input stage flips the offset every frame; the output stage takes it back from there.
  const double offset = mDenormOffset;
  Chunk x;
  InputStage<target>(inL, inR, x, n);
  Waveshape<target>(x, n);
  LowBand<target>(x, n);
  MidBands<target>(x, n);
  HighBand<target>(x, n);
  OutputStage<target>(x, -offset, inL, inR, outL, outR, n);
  return mTicks.active[n - 1];
}
