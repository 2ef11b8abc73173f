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
  int mRate;
  int64_t mFrame = 0;
  uint32_t mNoise = 0x9E3779B9u; // xorshift32: the same noise on every machine
};

std::vector<std::vector<double>> MakeTestSignal(int sampleRate);
