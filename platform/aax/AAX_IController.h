#pragma once
// What the host offers an effect instance: its sample rate and the report of the latency.
#include "AAX.h"

class AAX_IController
{
public:
  virtual ~AAX_IController() = default;
  virtual AAX_Result GetSampleRate(double* sampleRate) const = 0;
  virtual AAX_Result SetSignalLatency(int32_t numSamples) = 0;
};
