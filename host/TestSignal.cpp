/*
 * Synthesises a four-bar stereo pattern frame by frame. Next derives the bar, beat and pluck from
 * the frame counter and mixes pad, bass, plucks and noise. Voices and decays advance one step per
 * call, so each must be called exactly once a frame. Their state lasts between calls of Next, so
 * the samples do not depend on how the signal is cut into chunks.
 */
#include "TestSignal.h"

#include <sleef.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "Math.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kBeat = 0.25; // eighth notes at 120 bpm
constexpr double kPluck = kBeat / 2.0;
constexpr double kBar = 1.0;

// Am, F, C, G as MIDI notes: the chord tones, with the bass root an octave or two below.
constexpr std::array<std::array<int, 3>, 4> kChords{{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}};
// One step per beat, added to the chord's first note: for 57 the bass plays 33, 33, 40 and 45.
constexpr std::array<int, 4> kBassSteps{-24, -24, -17, -12}; // root, root, fifth, octave

// The C library's sin, exp and pow differ between CPUs; these give the same signal on every machine.
double Hz(int midiNote) { return 440.0 * Sleef_cinz_exp2d1_u10purec((midiNote - 69) / 12.0); }
} // namespace

double TestSignal::Voice::Tone(int midiNote, double t, int harmonics, double rate)
{
  // A new note takes its phase from the absolute time t, not from zero. The initial -1 matches no
  // note in use, so the first call sets everything up.
  if (midiNote != mNote)
  {
    mNote = midiNote;
    const double hz = Hz(midiNote);
    const Sleef_double_2 now = Sleef_cinz_sincosd1_u10purec(2.0 * kPi * hz * t);
    const Sleef_double_2 step = Sleef_cinz_sincosd1_u10purec(2.0 * kPi * hz / rate);
    // Sleef returns the sine in x and the cosine in y.
    mSin = now.x, mCos = now.y;
    mStepSin = step.x, mStepCos = step.y;
  }
  // sin((n + 1)x) = 2 cos(x) sin(nx) - sin((n - 1)x)
  double sum = 0.0, below = 0.0, harmonic = mSin;
  // Starts from sin(0) = 0 and sin(x), so the first pass yields 2 cos(x) sin(x) = sin(2x).
  for (int n = 1; n <= harmonics; ++n)
  {
    sum += harmonic / n;
    const double above = 2.0 * mCos * harmonic - below;
    below = harmonic;
    harmonic = above;
  }
  // Turns the angle by one step with the addition formulas; the new sine waits in a local because
  // the cosine still needs the old one.
  const double sin = mSin * mStepCos + mCos * mStepSin;
  mCos = mCos * mStepCos - mSin * mStepSin;
  mSin = sin;
  return sum;
}

double TestSignal::Decay::At(int64_t event, double sinceEvent, double k, double rate)
{
  // An event may begin between frames, so its first value uses the time already passed: at 44100
  // Hz a pluck lasts 5512.5 frames, and the second starts half a frame in.
  if (event != mEvent)
  {
    mEvent = event;
    mValue = Exp(-k * sinceEvent);
    mStep = Exp(-k / rate);
  }
  const double value = mValue;
  mValue *= mStep;
  return value;
}

int64_t TestSignal::Next(double* left, double* right, int64_t frames)
{
  // xorshift never reaches zero from a nonzero seed; the scaling gives values between -1 and 1.
  const auto noise = [this] {
    mNoise ^= mNoise << 13;
    mNoise ^= mNoise >> 17;
    mNoise ^= mNoise << 5;
    return mNoise / 2147483648.0 - 1.0;
  };
  const double rate = mRate;
  // Clamps to what is left: at 48000 Hz, with 191900 of 192000 frames done, a request for 512
  // yields 100. A negative request yields 0.
  const int64_t count = std::max<int64_t>(0, std::min(frames, Frames() - mFrame));
  for (int64_t i = 0; i < count; ++i, ++mFrame)
  {
    const double t = static_cast<double>(mFrame) / rate;
    const auto bar = static_cast<size_t>(t / kBar) % kChords.size();
    const auto& chord = kChords[bar];
    const double inBar = std::fmod(t, kBar);
    const auto beat = static_cast<size_t>(inBar / kBeat);
    const double inBeat = std::fmod(inBar, kBeat);
    const double inPluck = std::fmod(inBar, kPluck);
    const auto pluck = static_cast<size_t>(inBar / kPluck);
    const auto beats = static_cast<int64_t>(t / kBeat);
    const auto plucks = static_cast<int64_t>(t / kPluck);

    // Fades in over 50 ms and out over the last 30 ms, so the chord changes near silence; at 0.985
    // s into the bar the factor is 0.5.
    const double padEnvelope = std::fmin(inBar / 0.05, 1.0) * std::fmin((kBar - inBar) / 0.03, 1.0);
    double pad = 0.0;
    for (size_t k = 0; k < chord.size(); ++k)
      pad += 0.07 * padEnvelope * mPad[k].Tone(chord[k], t, 3, rate);

    const double bass = 0.22 * mBassDecay.At(beats, inBeat, 6.0, rate) *
                        std::fmin(inBeat / 0.003, 1.0) *
                        mBass.Tone(chord[0] + kBassSteps[beat], t, 4, rate);

    const double pluckTone = 0.12 * mPluckDecay.At(plucks, inPluck, 18.0, rate) *
                             std::fmin(inPluck / 0.001, 1.0) *
                             mPluck.Tone(chord[pluck % 3] + 24, t, 5, rate);
    const double pluckLeft = pluck % 2 ? 0.35 : 0.65;

    // The hat draws its noise before the hiss; swapping these lines would change both signals.
    const double hat = 0.05 * mHatDecay.At(beats, inBeat, 60.0, rate) * noise();
    const double hiss = 0.001 * noise();

    left[i] = pad + bass + pluckLeft * pluckTone + 0.4 * hat + hiss;
    right[i] = pad + bass + (1.0 - pluckLeft) * pluckTone + 0.6 * hat + hiss;
  }
  return count;
}

std::vector<std::vector<double>> MakeTestSignal(int sampleRate)
{
  TestSignal signal(sampleRate);
  std::vector<std::vector<double>> channels(2, std::vector<double>(signal.Frames()));
  signal.Next(channels[0].data(), channels[1].data(), signal.Frames());
  return channels;
}
