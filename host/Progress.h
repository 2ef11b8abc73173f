#pragma once
// Progress of a long render on stderr, on a terminal only: percentage and speed, redrawn in
// place at most four times a second, erased at the end.
#include <chrono>
#include <cstdint>

class Progress
{
public:
  // Shown when enabled and stderr is a terminal; total 0 when the length is unknown.
  Progress(bool enabled, int64_t totalFrames, int rate);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Update(int64_t frames);
  // Erases the line, before anything else is printed.
  void Done();

private:
  using Clock = std::chrono::steady_clock;
  bool mShown;
  bool mDrawn = false;
  int64_t mTotal;
  int mRate;
  Clock::time_point mStart = Clock::now();
  Clock::time_point mLastDraw = mStart;
};
