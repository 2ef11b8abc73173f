/*
 * Owns one plug-in until Release and acts as its controller: Initialize passes this object to the
 * plug-in, which can then ask it for the sample rate and report latency to it.
 */
#include "Session.h"

#include <string>

Session::Session() : Session(iplug::MakePlug(iplug::InstanceInfo{})) {}

Session::Session(iplug::IPlugAAX* plug) : mPlug(plug) {}

Session::~Session() { mPlug->Release(); }

void Session::Initialize(double sampleRate)
{
  // Stored first, so GetSampleRate answers correctly during the plug-in's Initialize.
  mSampleRate = sampleRate;
  mPlug->Initialize(this);
}

void Session::Automate(int paramIdx, double normalizedValue)
{
  // Identifiers count from 1: index 0 is "1".
  const std::string id =
    paramIdx == mPlug->NParams() ? iplug::kMasterBypassID : std::to_string(paramIdx + 1);
  mPlug->UpdateParameterNormalizedValue(id.c_str(), normalizedValue, AAX_eUpdateSource_Parameter);
}

void Session::AutomatePlain(int paramIdx, double value)
{
  Automate(paramIdx,
           paramIdx == mPlug->NParams() ? value : mPlug->GetParam(paramIdx)->ToNormalized(value));
}

void Session::SetPlain(int paramIdx, double value)
{
  if (paramIdx == mPlug->NParams())
    return Automate(paramIdx, value);
  mPlug->GetParam(paramIdx)->Set(value);
  mPlug->OnParamChange(paramIdx, iplug::kUI);
}

AAX_Result Session::GetSampleRate(double* sampleRate) const
{
  *sampleRate = mSampleRate;
  return AAX_SUCCESS;
}

AAX_Result Session::SetSignalLatency(int32_t numSamples)
{
  // Once the array is full, further reports are dropped.
  if (mNReports < static_cast<int>(mReports.size()))
    mReports[mNReports++] = {mRenderFrame, numSamples};
  return AAX_SUCCESS;
}
