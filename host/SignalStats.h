#pragma once
// What a render's summary says about a signal: peak and RMS of the finite samples, the samples
// beyond full scale, and the non-finite ones with where the first of them sits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

class SignalStats
{
public:
  template <typename Sample>
  void Add(const Sample* const* channels, int nChannels, int64_t frames)
  {
    for (int64_t i = 0; i < frames; ++i)
      for (int c = 0; c < nChannels; ++c)
        Add(static_cast<double>(channels[c][i]), mFrames + i, c);
    mFrames += frames;
  }

  template <typename Sample>
  void AddInterleaved(const Sample* interleaved, int nChannels, int64_t frames)
  {
    for (int64_t i = 0; i < frames; ++i)
      for (int c = 0; c < nChannels; ++c)
        Add(static_cast<double>(interleaved[i * nChannels + c]), mFrames + i, c);
    mFrames += frames;
  }

  double Peak() const { return mPeak; }
  int64_t NonFinite() const { return mNonFinite; }
  int64_t BeyondFullScale() const { return mBeyondFullScale; }
  // "peak -6.0 dBFS, RMS -20.1 dBFS"
  std::string Levels() const;
  // "3 non-finite samples, the first at frame 1000 in channel 1", empty for none.
  std::string NonFiniteText() const;

private:
  void Add(double sample, int64_t frame, int channel)
  {
    if (!std::isfinite(sample))
    {
      if (mNonFinite++ == 0)
      {
        mFirstNonFiniteFrame = frame;
        mFirstNonFiniteChannel = channel;
      }
      return;
    }
    const double magnitude = std::fabs(sample);
    mPeak = std::max(mPeak, magnitude);
    mBeyondFullScale += magnitude > 1.0;
    mSumOfSquares += sample * sample;
    ++mFinite;
  }

  int64_t mFrames = 0;
  int64_t mFinite = 0;
  double mPeak = 0.0;
  double mSumOfSquares = 0.0;
  int64_t mBeyondFullScale = 0;
  int64_t mNonFinite = 0;
  int64_t mFirstNonFiniteFrame = 0;
  int mFirstNonFiniteChannel = 0;
};

// "-6.0 dBFS", "-inf dBFS" for silence.
std::string Decibels(double level);
