// render: an audio file, or the built-in test signal, through the plug-in as a host plays it.
// Everything that can be checked is checked before any audio is read; the output and the saved
// state appear only when the whole render has succeeded.
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AudioReader.h"
#include "AudioWriter.h"
#include "Automation.h"
#include "BlockLoop.h"
#include "Commands.h"
#include "ParamArgs.h"
#include "PendingFile.h"
#include "Progress.h"
#include "RenderOptions.h"
#include "RenderSummary.h"
#include "Session.h"
#include "StateFile.h"
#include "TestSignal.h"

namespace
{
int Fail(const std::string& message, int exitCode = kExitFailed)
{
  return Complain("render", message, exitCode);
}

// The input: a file or standard input, else the built-in signal; deinterleaved a chunk at a time.
template <typename Sample>
class Input
{
public:
  // Returns an empty string on success, else the message to show. The channel count, rate and
  // declared length start unset, so the accessors are meaningful only after a successful Open.
  std::string Open(const RenderOptions& options)
  {
    if (options.in.empty())
    {
      mRate = options.rate.value_or(48000);
      mSignal.emplace(mRate);
      mChannels = 2;
      mDeclaredFrames = mSignal->Frames();
      return "";
    }
    std::string error;
    if (!mReader.Open(options.in, error))
      return error;
    const SF_INFO& info = mReader.Info();
    if (info.channels != 1 && info.channels != 2)
      return "'" + options.in + "' has " + std::to_string(info.channels) +
             " channels; only 1 (mono) or 2 (stereo) can be rendered";
    if (info.samplerate < kMinRate || info.samplerate > kMaxRate)
      return "'" + options.in + "' has a sample rate of " + std::to_string(info.samplerate) +
             " Hz; the plug-in runs from " + std::to_string(kMinRate) + " to " +
             std::to_string(kMaxRate) + " Hz";
    mChannels = info.channels;
    mRate = info.samplerate;
    mFormat = info.format;
    mDeclaredFrames = mReader.DeclaredFrames();
    return "";
  }

  int Channels() const { return mChannels; }
  int Rate() const { return mRate; }
  int Format() const { return mFormat; } // 0 for the built-in signal
  std::optional<int64_t> DeclaredFrames() const { return mDeclaredFrames; }

  // Up to frames frames; fewer only at the end, negative with the error on a read error.
  int64_t Read(Sample* const* channels, int64_t frames, std::string& error)
  {
    if (mSignal)
    {
      // One scratch buffer holds both channels end to end: for 512 frames it has 1024 doubles and
      // right starts at element 512. The pointers are taken after the resize, which may move the
      // storage.
      mSignalScratch.resize(static_cast<size_t>(frames) * 2);
      double* left = mSignalScratch.data();
      double* right = left + frames;
      const int64_t made = mSignal->Next(left, right, frames);
      for (int64_t i = 0; i < made; ++i)
      {
        channels[0][i] = static_cast<Sample>(left[i]);
        channels[1][i] = static_cast<Sample>(right[i]);
      }
      return made;
    }
    mScratch.resize(static_cast<size_t>(frames) * mChannels);
    int64_t read = 0;
    // Short reads are joined, so the caller sees fewer frames than it asked for only at the end.
    // In stereo, 200 frames of 512 put the next read at element 400, with 312 frames still to
    // fetch.
    while (read < frames)
    {
      const int64_t got = mReader.Read(mScratch.data() + read * mChannels, frames - read, error);
      // An error hands back the negative count at once and drops the frames this call had already
      // gathered.
      if (got < 0)
        return got;
      if (got == 0)
        break;
      read += got;
    }
    // Deinterleaves: in stereo, frame 3 of channel 1 is element 7 of the scratch.
    for (int64_t i = 0; i < read; ++i)
      for (int c = 0; c < mChannels; ++c)
        channels[c][i] = static_cast<Sample>(mScratch[i * mChannels + c]);
    return read;
  }

private:
  AudioReader mReader;
  std::optional<TestSignal> mSignal;
  int mChannels = 0;
  int mRate = 0;
  int mFormat = 0;
  std::optional<int64_t> mDeclaredFrames;
  std::vector<Sample> mScratch;
  std::vector<double> mSignalScratch;
};

// Runs the whole command in one sample type. Each stage returns through Fail on its first error,
// so the later stages can rely on the input, format, settings, events and state having been
// accepted.
template <typename Sample>
int RenderAt(const RenderOptions& options)
{
  Input<Sample> input;
  if (const std::string error = input.Open(options); !error.empty())
    return Fail(error);
  const int channels = input.Channels();
  std::string error;
  RenderReport report;
  report.input = options.in;
  report.output = options.out;
  report.channels = channels;
  report.rate = input.Rate();
  report.block = options.block;
  report.declaredFrames = input.DeclaredFrames().value_or(0);
  report.doublePrecision = options.doublePrecision;
  report.compensate = options.compensate;
  report.container = ContainerFor(options.out);
  // OutputFormat returns a format even when the container cannot hold it, so the error string
  // decides whether to go on. The report keeps a pointer to that format, which the writer and the
  // summary use later.
  report.format = &OutputFormat(options, input.Format(), channels, error);
  if (!error.empty())
    return Fail(error, kExitUsage);

  Session session;
  const iplug::IPluginBase& plug = session.Plug();
  // Settings are parsed here but applied further down, after the state is loaded; applied now, a
  // loaded state could overwrite them.
  std::vector<Assignment> settings;
  for (const std::string& setting : options.settings)
  {
    Assignment assignment{};
    if (!ParseParamAssignment(plug, setting, assignment.paramIdx, assignment.value, error))
      return Fail("--set " + error, kExitUsage);
    settings.push_back(assignment);
  }
  std::vector<Event> events;
  // An input of unknown length sets no practical bound on event frames, so the largest int64_t
  // stands in for its end.
  const int64_t frameLimit = input.DeclaredFrames().value_or(std::numeric_limits<int64_t>::max());
  if (!options.automation.empty())
    if (const std::string problem = ParseAutomation(plug, options.automation, frameLimit, events);
        !problem.empty())
      return Fail(problem);
  if (!options.state.empty())
  {
    std::string warning;
    if (!LoadStateFile(options.state, session.Plug(), error, warning))
      return Fail(error);
    if (!warning.empty())
      std::fprintf(stderr, "orvante-host render: warning: %s\n", warning.c_str());
  }

  // The writer is declared after the pending files, so it is destroyed before the one whose
  // descriptor it was given.
  PendingFile audioFile;
  PendingFile stateFile;
  AudioWriter writer;
  // Short-circuiting keeps the order: the audio file must exist before the writer can take its
  // descriptor, and the state file is created only when asked for. A destination that cannot be
  // created therefore fails before any rendering.
  if (!audioFile.Create(options.out, error) ||
      (!options.saveState.empty() && !stateFile.Create(options.saveState, error)) ||
      !writer.Open(audioFile.Descriptor(), options.out, *report.container, *report.format,
                   channels, input.Rate(), input.DeclaredFrames(), error))
    return Fail(error);

  // Applied in command-line order, so a later --set of the same parameter wins. They come before
  // Initialize, so the plug-in is initialised with these values already stored.
  for (const Assignment& setting : settings)
    session.SetPlain(setting.paramIdx, setting.value);
  session.Initialize(input.Rate());

  BlockLoop<Sample> loop(session, channels, options.block, events, options.compensate);
  Progress progress(!options.quiet, input.DeclaredFrames().value_or(0), input.Rate());
  int64_t written = 0;
  // Counts the frames actually delivered; zero and negative results pass through to the loop
  // unchanged. Both callbacks put their message in the outer error, which is reported once Run has
  // returned.
  const auto read = [&](Sample* const* in, int64_t frames) {
    const int64_t got = input.Read(in, frames, error);
    if (got > 0)
      report.in.Add(in, channels, got);
    return got;
  };
  const auto write = [&](const Sample* const* out, int64_t frames) {
    written += frames;
    progress.Update(written);
    return writer.Write(out, frames, report.out, error);
  };
  const bool rendered = loop.Run(read, write);
  progress.Done();
  // Close runs only after a successful loop, and must succeed before Commit. On either failure the
  // function returns with neither pending file committed.
  if (!rendered || !writer.Close(error))
    return Fail(error);
  report.seconds = loop.ProcessingSeconds();
  report.frames = loop.InputFrames();
  report.compensatedLatency = loop.CompensatedLatency();
  report.large = writer.Large();

  // The state is written into its pending file before the audio is committed, so a failed save
  // returns while the output is still pending.
  if ((!options.saveState.empty() && !SaveStateFile(stateFile, session.Plug(), error)) ||
      !audioFile.Commit(error) || (!options.saveState.empty() && !stateFile.Commit(error)))
    return Fail(error);

  if (!options.quiet)
    PrintSummary(report, session);
  for (const std::string& warning : Warnings(report, session))
    std::fprintf(stderr, "orvante-host render: warning: %s\n", warning.c_str());
  // Checked after the commit on purpose: non-finite samples make the command fail, but the file
  // stays for inspection and the summary has been printed.
  if (const std::string failure = OutputFailure(report); !failure.empty())
    return Fail(failure);
  return kExitDone;
}
} // namespace

int Render(const Args& args)
{
  if (HelpAsked(args))
  {
    std::fputs(kRenderHelp, stdout);
    std::fputs(kExitCodesHelp, stdout);
    return kExitDone;
  }
  RenderOptions options;
  std::string error = ParseRenderOptions(args, options);
  // The paths are checked only once the syntax is valid, since a failed parse can leave them
  // unset.
  if (error.empty())
    error = CheckRenderPaths(options);
  if (!error.empty())
    return Fail(error, kExitUsage);
  // Precision is a compile-time type in the render code, so the run-time option picks one of two
  // instantiations here.
  return options.doublePrecision ? RenderAt<double>(options) : RenderAt<float>(options);
}
