#pragma once
// The audio side of a plug-in: sample rate, block size, channel configurations and latency.
#include <vector>

#include "Config.h"
#include "IPlugConstants.h"

namespace iplug
{
// One channel configuration: the channel count of every input bus and every output bus.
struct IOConfig
{
  std::vector<int> inputBuses;
  std::vector<int> outputBuses;

  int NBuses(ERoute direction) const
  {
    return static_cast<int>((direction == kInput ? inputBuses : outputBuses).size());
  }
  int NChansOnBusSAFE(ERoute direction, int bus) const;
  int GetTotalNChannels(ERoute direction) const;
};

class IPlugProcessor
{
public:
  explicit IPlugProcessor(const Config& config);
  virtual ~IPlugProcessor() = default;

  virtual void ProcessBlock(sample** inputs, sample** outputs, int nFrames);
  virtual void OnReset() {}

  double GetSampleRate() const { return mSampleRate; }
  int GetBlockSize() const { return mBlockSize; }
  int GetLatency() const { return mLatency; }
  virtual void SetLatency(int latency) { mLatency = latency; }

  int NChannelsConnected(ERoute direction) const { return mChannelsConnected[direction]; }
  int NIOConfigs() const { return static_cast<int>(mIOConfigs.size()); }
  const IOConfig& GetIOConfig(int idx) const { return mIOConfigs[idx]; }
  int MaxNChannels(ERoute direction) const { return mMaxChannels[direction]; }

  // "1-1 2-2": configurations separated by blanks, inputs and outputs by '-', buses by '.'.
  // Fills one IOConfig per configuration and the largest channel and bus counts over all of
  // them; returns the number of configurations.
  static int ParseChannelIOStr(const char* IOStr, std::vector<IOConfig>& channelIOList,
                               int& totalNInChans, int& totalNOutChans, int& totalNInBuses,
                               int& totalNOutBuses);

protected:
  void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
  void SetBlockSize(int blockSize) { mBlockSize = blockSize; }
  void SetChannelConnections(ERoute direction, int count) { mChannelsConnected[direction] = count; }

private:
  double mSampleRate = 44100.0;
  int mBlockSize = 512;
  int mLatency;
  int mChannelsConnected[2] = {0, 0};
  int mMaxChannels[2] = {0, 0};
  int mMaxBuses[2] = {0, 0};
  std::vector<IOConfig> mIOConfigs;
};
} // namespace iplug
