/*
 * Turns the totals gathered by Add into text, with levels in decibels relative to 1.0.
 */
#include "SignalStats.h"

#include <cstdio>

std::string SignalStats::Levels() const
{
  // With no finite samples the RMS is 0.0, avoiding a division by zero.
  return "peak " + Decibels(mPeak) + ", RMS " +
         Decibels(mFinite ? std::sqrt(mSumOfSquares / mFinite) : 0.0);
}

std::string SignalStats::NonFiniteText() const
{
  if (mNonFinite == 0)
    return "";
  return std::to_string(mNonFinite) + " non-finite sample" + (mNonFinite == 1 ? "" : "s") +
         ", the first at frame " + std::to_string(mFirstNonFiniteFrame) + " in channel " +
         std::to_string(mFirstNonFiniteChannel + 1);
}

std::string Decibels(double level)
{
  if (level <= 0.0)
    return "-inf dBFS";
  char text[32];
  // 0.5 prints as -6.0 dBFS.
  std::snprintf(text, sizeof text, "%.1f dBFS", 20.0 * std::log10(level));
  return text;
}
