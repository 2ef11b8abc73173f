/*
 * Parses the channel configuration text once, at construction, into IOConfig objects and their
 * channel and bus maxima, and supplies the default audio path, a plain copy from inputs to
 * outputs. The connected channel counts that ProcessBlock reads do not come from the parsing; they
 * are set separately and start at 0.
 */
#include "IPlugProcessor.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace iplug
{
int IOConfig::NChansOnBusSAFE(ERoute direction, int bus) const
{
  const auto& buses = direction == kInput ? inputBuses : outputBuses;
  // An index outside the list reads as a bus of 0 channels.
  return bus >= 0 && bus < static_cast<int>(buses.size()) ? buses[bus] : 0;
}

int IOConfig::GetTotalNChannels(ERoute direction) const
{
  const auto& buses = direction == kInput ? inputBuses : outputBuses;
  int total = 0;
  for (int channels : buses)
    total += channels;
  return total;
}

IPlugProcessor::IPlugProcessor(const Config& config) : mLatency(config.latency)
{
  ParseChannelIOStr(config.channelIOStr, mIOConfigs, mMaxChannels[kInput], mMaxChannels[kOutput],
                    mMaxBuses[kInput], mMaxBuses[kOutput]);
}

void IPlugProcessor::ProcessBlock(sample** inputs, sample** outputs, int nFrames)
{
  // Only channels present on both sides are copied: with 2 inputs and 1 output, just channel 0.
  const int channels = std::min(NChannelsConnected(kInput), NChannelsConnected(kOutput));
  for (int c = 0; c < channels; ++c)
    std::copy(inputs[c], inputs[c] + nFrames, outputs[c]);
}

static std::vector<int> ParseBuses(const std::string& side)
{
  std::vector<int> buses;
  std::stringstream stream(side);
  std::string bus;
  // An empty side yields no bus at all; atoi turns a bus that is not a number into 0 channels.
  while (std::getline(stream, bus, '.'))
    buses.push_back(std::atoi(bus.c_str()));
  return buses;
}

int IPlugProcessor::ParseChannelIOStr(const char* IOStr, std::vector<IOConfig>& channelIOList,
                                      int& totalNInChans, int& totalNOutChans,
                                      int& totalNInBuses, int& totalNOutBuses)
{
  channelIOList.clear();
  totalNInChans = totalNOutChans = totalNInBuses = totalNOutBuses = 0;

  std::stringstream stream(IOStr ? IOStr : "");
  std::string token;
  while (stream >> token)
  {
    const size_t dash = token.find('-');
    if (dash == std::string::npos)
      continue;
    IOConfig config{ParseBuses(token.substr(0, dash)), ParseBuses(token.substr(dash + 1))};
    // Each maximum is taken on its own: "1-2 2-1" gives 2 inputs and 2 outputs though neither
    // configuration has both.
    totalNInChans = std::max(totalNInChans, config.GetTotalNChannels(kInput));
    totalNOutChans = std::max(totalNOutChans, config.GetTotalNChannels(kOutput));
    totalNInBuses = std::max(totalNInBuses, config.NBuses(kInput));
    totalNOutBuses = std::max(totalNOutBuses, config.NBuses(kOutput));
    channelIOList.push_back(std::move(config));
  }
  return static_cast<int>(channelIOList.size());
}
} // namespace iplug
