#pragma once
// The built-in input of `render`: four bars of chords over a bass line, with decaying plucks and
// a little noise from a fixed seed, in two channels. The same rate always gives the same samples.
#include <cstdint>
#include <vector>

constexpr double kTestSignalSeconds = 4.0;

// Made frame by frame, so that a render holds only the chunk it works on.
class TestSignal
{
public:
  explicit TestSignal(int sampleRate) : mRate(sampleRate) {}
  int64_t Frames() const { return static_cast<int64_t>(kTestSignalSeconds * mRate); }
  // The next frames of both channels; none past the end.
  int64_t Next(double* left, double* right, int64_t frames);

private:
  // A tone with its first harmonics falling off as 1/n. Its sine and cosine turn by one step a
  // frame, and the harmonics follow from them: a sine is computed only when the note changes.
  class Voice
  {
  public:
    double Tone(int midiNote, double t, int harmonics, double rate);

  private:
    int mNote = -1;
    double mSin = 0.0, mCos = 1.0, mStepSin = 0.0, mStepCos = 1.0;
  };

  // exp(-k × the time since the event began), one product a frame, an exp at each event.
  class Decay
  {
  public:
    double At(int64_t event, double sinceEvent, double k, double rate);

  private:
    int64_t mEvent = -1;
    double mValue = 0.0, mStep = 0.0;
  };

  int mRate;
  int64_t mFrame = 0;
  uint32_t mNoise = 0x9E3779B9u; // xorshift32: the same noise on every machine
  Voice mPad[3], mBass, mPluck;
  Decay mBassDecay, mPluckDecay, mHatDecay;
};

std::vector<std::vector<double>> MakeTestSignal(int sampleRate);
