#pragma once
// The parameter table, in index order, and the order in which the constructor defines it.
#include <array>

#include "EParams.h"

struct ParameterSpec
{
  enum Kind { kInt, kDouble };
  enum Shape { kLinear, kPowCurve };

  const char* name;
  Kind kind;
  double defaultValue;
  double min;
  double max;
  double step;
  const char* label;
  Shape shape;
  std::array<const char*, 6> displayTexts; // for the values 0, 1, ...; unused entries null
};

extern const std::array<ParameterSpec, kNumParams> kParameterTable;

// The low band, Mid A, Mid B, the high band, "Input", "Output", "Trim", "Lowpass-Filter",
// "Highpass-Filter", "Bypass", "Oversampling", "Blend Link".
constexpr std::array<int, kNumParams> kDefinitionOrder = {
  kLowFreq, kLowGain, kLowBlend, kMidAFreq, kMidAGain, kMidABlend, kMidBFreq,
  kMidBGain, kMidBBlend, kHighFreq, kHighGain, kHighBlend, kInput, kOutput,
  kTrim, kLowpass, kHighpass, kBypass, kOversampling, kBlendLink};
