#pragma once
// Parameter indices: also the host's numbering (identifier = index + 1) and the state's order.

enum EParams
{
  kLowFreq = 0,
  kLowGain,
  kLowBlend,
  kMidBFreq,
  kMidBGain,
  kMidBBlend,
  kMidAFreq,
  kMidAGain,
  kMidABlend,
  kHighFreq,
  kHighGain,
  kHighBlend,
  kHighpass,
  kLowpass,
  kInput,
  kOutput,
  kTrim,
  kBypass,
  kOversampling,
  kBlendLink,
  kNumParams
};

constexpr int kNumPresets = 1;
