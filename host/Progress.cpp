/*
 * Redraws one status line on stderr and tells the signal handler while it stands there. Done is
 * final: later updates draw nothing.
 */
#include "Progress.h"

#include <cstdio>
#include <unistd.h>

#include "Interruption.h"

Progress::Progress(bool enabled, int64_t totalFrames, int rate)
: mShown(enabled && isatty(STDERR_FILENO)), mTotal(totalFrames), mRate(rate)
{
}

Progress::~Progress() { Done(); }

void Progress::Done()
{
  if (mDrawn)
    std::fputs("\r\033[K", stderr);
  mDrawn = false;
  SetProgressDrawn(false);
  mShown = false;
}

void Progress::Update(int64_t frames)
{
  const Clock::time_point now = Clock::now();
  // mLastDraw begins at mStart, so the first draw comes after 250 ms and the division by seconds
  // below never meets zero.
  if (!mShown || now - mLastDraw < std::chrono::milliseconds(250))
    return;
  mLastDraw = now;
  mDrawn = true;
  SetProgressDrawn(true);
  const double seconds = std::chrono::duration<double>(now - mStart).count();
  // 480000 frames at 48000 per second, rendered in 2 seconds, give 5.0.
  const double speed = static_cast<double>(frames) / mRate / seconds;
  if (mTotal > 0)
    std::fprintf(stderr, "\r\033[K  %3.0f%%  %.1fx real time", 100.0 * frames / mTotal, speed);
  else
    std::fprintf(stderr, "\r\033[K  %.1f s  %.1fx real time", static_cast<double>(frames) / mRate,
                 speed);
  std::fflush(stderr);
}
