/*
 * Opens members of ORVANTE to the tests by deriving from it and naming them in public
 * using-declarations, so a test reads and writes the plug-in's own state and not a copy. A member
 * listed here must be at least protected in ORVANTE, or the declaration does not compile.
 */
#pragma once
// Test access to the plug-in's derived members and filter state.
#include "ORVANTE.h"

struct Probe : ORVANTE
{
  Probe() : ORVANTE(iplug::InstanceInfo{}) {}
  using ORVANTE::mActive;
  using ORVANTE::mBlendLinkQueue;
  using ORVANTE::mDenormOffset;
  using ORVANTE::mHighModel;
  using ORVANTE::mLowModel;
  using ORVANTE::mLowShelf;
  using ORVANTE::mMidAModel;
  using ORVANTE::mDownFilters;
  using ORVANTE::mMidADecimators;
  using ORVANTE::mMidBDecimators;
  using ORVANTE::mUpFilter;
  using ORVANTE::mSmoothers;
  using ORVANTE::mBlendLink;
  using ORVANTE::mDriveA;
  using ORVANTE::mDriveB;
  using ORVANTE::mHighBlend;
  using ORVANTE::mHighGainDb;
  using ORVANTE::mHighGainPot;
  using ORVANTE::mHighpassHz;
  using ORVANTE::mHighSwitch;
  using ORVANTE::mInputPercent;
  using ORVANTE::mLatencySamples;
  using ORVANTE::mLowBlend;
  using ORVANTE::mLowGainDb;
  using ORVANTE::mLowGainPot;
  using ORVANTE::mLowpassKHz;
  using ORVANTE::mLowSwitch;
  using ORVANTE::mMidABlend;
  using ORVANTE::mMidAGainDb;
  using ORVANTE::mMidAGainPot;
  using ORVANTE::mMidASwitch;
  using ORVANTE::mMidBBlend;
  using ORVANTE::mMidBGainDb;
  using ORVANTE::mMidBGainPot;
  using ORVANTE::mMidBSwitch;
  using ORVANTE::mOutputGain;
  using ORVANTE::mOversampleFactor;
  using ORVANTE::mTrimGain;

  // The path of an editor gesture with a plain value: store, then tell the plug-in.
  void SetPlain(int paramIdx, double value)
  {
    // OnParamChange receives the index and the source but no value, so the parameter must already
    // hold the new one when it is called.
    GetParam(paramIdx)->Set(value);
    OnParamChange(paramIdx, iplug::kUI);
  }
};
