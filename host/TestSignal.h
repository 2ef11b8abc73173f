#pragma once
// The built-in input of `render`: four bars of chords over a bass line, with decaying plucks and
// a little noise from a fixed seed, in two channels. The same rate always gives the same samples.
#include <vector>

constexpr double kTestSignalSeconds = 4.0;

std::vector<std::vector<double>> MakeTestSignal(int sampleRate);
