#pragma once
// The host's render loop: buffers on a fixed grid of `block` frames, each split at the frames of
// its events, over the input a chunk at a time. With compensation the latency the first call
// reports is dropped from the front of the output and made up with silence after the input, so
// memory stays one chunk whatever the input's length.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "Automation.h"
#include "Session.h"

template <typename Sample>
class BlockLoop
{
public:
  // Each chunk is a whole number of host buffers, so chunks never split one.
  static constexpr int kChunkFrames = 8192;

  BlockLoop(Session& session, int nChannels, int block, const std::vector<Event>& events,
            bool compensate)
  : mSession(session), mNChannels(nChannels), mBlock(block), mEvents(events),
    mCompensate(compensate), mChunk(block * std::max(1, kChunkFrames / block)),
    mIn(nChannels, std::vector<Sample>(mChunk)), mOut(nChannels, std::vector<Sample>(mChunk))
  {
  }

  // source(Sample* const* channels, int64_t frames) fills up to frames frames and returns how
  // many, fewer once the input ends, negative on a failure; sink(const Sample* const* channels,
  // int64_t frames) takes the output and returns false on a failure. False when either failed.
  template <typename Source, typename Sink>
  bool Run(Source&& source, Sink&& sink)
  {
    std::vector<Sample*> in(mNChannels);
    std::vector<Sample*> out(mNChannels);
    auto event = mEvents.begin();
    for (int64_t frame = 0; frame < End();)
    {
      const int64_t chunkStart = frame;
      for (int c = 0; c < mNChannels; ++c)
        in[c] = mIn[c].data();
      const int64_t given = mInputEnded ? 0 : source(in.data(), static_cast<int64_t>(mChunk));
      if (given < 0)
        return false;
      if (given < mChunk)
      {
        if (!mInputEnded)
          mInputFrames = chunkStart + given;
        mInputEnded = true;
        for (auto& channel : mIn)
          std::fill(channel.begin() + given, channel.end(), Sample(0));
      }
      while (frame < std::min(chunkStart + mChunk, End()))
      {
        for (; event != mEvents.end() && event->frame == frame; ++event)
          mSession.SetPlain(event->assignment.paramIdx, event->assignment.value);
        int64_t next = std::min({End(), chunkStart + mChunk, (frame / mBlock + 1) * mBlock});
        if (event != mEvents.end())
          next = std::min(next, event->frame);
        for (int c = 0; c < mNChannels; ++c)
        {
          in[c] = mIn[c].data() + (frame - chunkStart);
          out[c] = mOut[c].data() + (frame - chunkStart);
        }
        const int reportsBefore = mSession.NLatencyReports();
        const auto started = std::chrono::steady_clock::now();
        mSession.Render(in.data(), out.data(), mNChannels, static_cast<int>(next - frame));
        mProcessing += std::chrono::steady_clock::now() - started;
        if (frame == 0 && mSession.NLatencyReports() > reportsBefore)
          mLatency = std::max(0, mSession.GetLatencyReport(mSession.NLatencyReports() - 1).latency);
        frame = next;
      }
      const int64_t from = std::max<int64_t>(chunkStart, CompensatedLatency());
      for (int c = 0; c < mNChannels; ++c)
        out[c] = mOut[c].data() + (from - chunkStart);
      if (from < frame && !sink(out.data(), frame - from))
        return false;
    }
    return true;
  }

  int64_t InputFrames() const { return mInputFrames; }
  // The time spent in the plug-in's render calls alone, without reading and writing files.
  double ProcessingSeconds() const { return std::chrono::duration<double>(mProcessing).count(); }
  // The latency taken off the output's front: the first call's report, with compensation.
  int CompensatedLatency() const { return mCompensate ? mLatency : 0; }

private:
  int64_t End() const
  {
    return mInputEnded ? mInputFrames + (mInputFrames > 0 ? CompensatedLatency() : 0)
                       : std::numeric_limits<int64_t>::max();
  }

  Session& mSession;
  int mNChannels;
  int mBlock;
  const std::vector<Event>& mEvents;
  bool mCompensate;
  int mChunk;
  std::vector<std::vector<Sample>> mIn;
  std::vector<std::vector<Sample>> mOut;
  bool mInputEnded = false;
  int64_t mInputFrames = 0;
  int mLatency = 0;
  std::chrono::steady_clock::duration mProcessing{};
};
