#pragma once
// One plug-in instance as the host holds it: created through the data-model factory, initialised
// at a sample rate, fed blocks, with the latency reports it made.
#include <array>
#include <cstdint>

#include "AAX_IController.h"
#include "IPlugAAX.h"

class Session : public AAX_IController
{
public:
  struct LatencyReport
  {
    int64_t frame; // the first frame of the block that ended with the report
    int latency;
  };

  Session();
  // Around an instance made elsewhere (e.g. a test's own subclass); the session releases it.
  explicit Session(iplug::IPlugAAX* plug);
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  iplug::IPlugAAX& Plug() { return *mPlug; }

  // The framework's initialisation: the sample rate, then one reset.
  void Initialize(double sampleRate);

  // Host automation of one parameter, normalised, as the AAX host delivers it. The index after
  // the plug-in's parameters is the host's master bypass.
  void Automate(int paramIdx, double normalizedValue);
  // The same with a plain value, normalised through the parameter's shape.
  void AutomatePlain(int paramIdx, double value);

  // An editor gesture with a plain value: stored, then the plug-in is told (no round trip). The
  // master bypass, a host control, goes through the host's path.
  void SetPlain(int paramIdx, double value);

  template <typename Sample>
  void Render(const Sample* const* inputs, Sample* const* outputs, int nChannels, int nFrames)
  {
    mRenderFrame = mFramesRendered;
    mPlug->RenderAudio(inputs, outputs, nChannels, nFrames);
    mFramesRendered += nFrames;
  }

  int NLatencyReports() const { return mNReports; }
  const LatencyReport& GetLatencyReport(int idx) const { return mReports[idx]; }

  AAX_Result GetSampleRate(double* sampleRate) const override;
  // Called on the audio thread: kept in fixed storage, so it never allocates.
  AAX_Result SetSignalLatency(int32_t numSamples) override;

private:
  iplug::IPlugAAX* mPlug;
  double mSampleRate = 48000.0;
  int64_t mFramesRendered = 0;
  int64_t mRenderFrame = 0;
  std::array<LatencyReport, 1024> mReports{};
  int mNReports = 0;
};
