/*
 * Words the outcome of a finished render from its RenderReport and the latency reports kept by the
 * Session. PrintSummary writes straight to stderr, while Warnings and OutputFailure return text,
 * so the caller can drop the summary and still show the rest. The report must be complete by then,
 * with format and container set.
 */
#include "RenderSummary.h"

#include <cstdio>

namespace
{
std::string InputName(const RenderReport& report)
{
  return report.input.empty() ? "built-in test signal" : report.input == "-" ? "standard input"
                                                                             : report.input;
}
} // namespace

// Expects a rate above zero, since durations are frames divided by rate.
void PrintSummary(const RenderReport& report, const Session& session)
{
  const bool mono = report.channels == 1;
  std::fprintf(stderr, "orvante-host render: %s -> %s\n", InputName(report).c_str(),
               report.output.c_str());
  std::fprintf(stderr, "  configuration  %s (%s)\n", mono ? "1-1" : "2-2", mono ? "mono" : "stereo");
  std::fprintf(stderr, "  rate           %d Hz\n", report.rate);
  std::fprintf(stderr, "  frames         %lld (%.3f s)\n", static_cast<long long>(report.frames),
               static_cast<double>(report.frames) / report.rate);
  std::fprintf(stderr, "  block size     %d\n", report.block);
  std::fprintf(stderr, "  precision      %s, written as %s %s%s%s\n",
               report.doublePrecision ? "double" : "single", report.format->name,
               report.container->name, report.large ? " (RF64 beyond 4 GiB)" : "",
               report.compensate ? ", latency compensated" : "");
  for (int i = 0; i < session.NLatencyReports(); ++i)
    std::fprintf(stderr, "  latency        %d samples, reported in the call at frame %lld\n",
                 session.GetLatencyReport(i).latency,
                 static_cast<long long>(session.GetLatencyReport(i).frame));
  if (session.NLatencyReports() == 0)
    std::fprintf(stderr, "  latency        none reported\n");
  std::fprintf(stderr, "  input          %s\n", report.in.Levels().c_str());
  std::fprintf(stderr, "  output         %s\n", report.out.Levels().c_str());
  // Audio duration over processing time: 480000 frames at 48000 Hz last 10 s, so 0.5 s of
  // processing prints 20.0x. The test avoids dividing by zero when no time was measured.
  if (report.seconds > 0.0)
    std::fprintf(stderr, "  real time      %.1fx (%.3f s of processing)\n",
                 static_cast<double>(report.frames) / report.rate / report.seconds, report.seconds);
}

std::vector<std::string> Warnings(const RenderReport& report, const Session& session)
{
  std::vector<std::string> warnings;
  // An unknown length is stored as 0, which no frame count is below, so it gives no warning.
  if (report.frames < report.declaredFrames)
    warnings.push_back(InputName(report) + " ended after " + std::to_string(report.frames) +
                       " of its " + std::to_string(report.declaredFrames) +
                       " declared frames; the output holds the frames that were read");
  if (report.in.NonFinite() > 0)
    warnings.push_back("the input holds " + report.in.NonFiniteText());
  // Restricted to integer formats because floating-point ones can store values above 1.0
  // unclipped.
  if (IsInteger(*report.format) && report.out.BeyondFullScale() > 0)
    warnings.push_back(std::to_string(report.out.BeyondFullScale()) + " output sample" +
                       (report.out.BeyondFullScale() == 1 ? " was" : "s were") +
                       " clipped to full scale in " + report.format->name +
                       " (peak before clipping " + Decibels(report.out.Peak()) + ")");
  if (report.compensate)
    for (int i = 0; i < session.NLatencyReports(); ++i)
    {
      const Session::LatencyReport& latency = session.GetLatencyReport(i);
      // With 100 samples compensated and a later report of 164 at frame 4096, shift is 64: the
      // output is late by 64 samples from output frame 3996. Dropping the first 100 samples moved
      // everything that much earlier, hence the subtraction, held at 0 for a change inside the
      // dropped part.
      const int shift = latency.latency - report.compensatedLatency;
      // A report from the block at frame 0 is not a later change, and one equal to the compensated
      // latency leaves the output aligned.
      if (latency.frame == 0 || shift == 0)
        continue;
      warnings.push_back(
        "the latency changed to " + std::to_string(latency.latency) +
        " samples in the call at frame " + std::to_string(latency.frame) + "; only the first (" +
        std::to_string(report.compensatedLatency) + ") was compensated, so from output frame " +
        std::to_string(std::max<int64_t>(0, latency.frame - report.compensatedLatency)) +
        " on the output is " + (shift > 0 ? "late" : "early") + " by " +
        std::to_string(shift > 0 ? shift : -shift) + " samples");
    }
  return warnings;
}

// Kept apart from Warnings because its text makes the command exit with a failure, although the
// file has been written.
std::string OutputFailure(const RenderReport& report)
{
  if (report.out.NonFinite() == 0)
    return "";
  return "the output holds " + report.out.NonFiniteText() + " in " + report.format->name +
         "; it was written to '" + report.output + "'" +
         (IsInteger(*report.format) ? " with silence in their place" : "");
}
