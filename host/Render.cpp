// render: an audio file, or the built-in test signal, through the plug-in as a host plays it.
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "Automation.h"
#include "Commands.h"
#include "ParamArgs.h"
#include "Session.h"
#include "StateFile.h"
#include "TestSignal.h"

namespace
{
const char* kHelp =
  "usage: orvante-host render [IN.wav] OUT.wav [options]\n"
  "Renders IN (or, without it, a few seconds of a built-in test signal) through the plug-in as\n"
  "a host plays it and writes the result as a WAV file of the same length. A 1-channel file\n"
  "runs the mono configuration, a 2-channel file the stereo one.\n"
  "  --block B             frames per host buffer, 1 to 65536 (default 512)\n"
  "  --set NAME=VALUE      a parameter by name or identifier (1 to 20), the value in its unit or\n"
  "                        one of its display texts; may be repeated\n"
  "  --automation FILE     events, one per line: FRAME NAME=VALUE, frames in non-decreasing\n"
  "                        order; blank lines and lines starting with # are ignored\n"
  "  --state FILE          load a saved state chunk before the --set values\n"
  "  --save-state FILE     write the state chunk after the render\n"
  "  --compensate          drop the reported latency, so the output lines up with the input\n"
  "  --precision P         single (default: 32-bit samples, as an AAX host) or double\n"
  "  --format F            float32, float64, pcm16 or pcm24 (default float32, float64 with\n"
  "                        double precision)\n"
  "  --rate HZ             sample rate of the built-in signal, 8000 to 384000 (default 48000)\n";

constexpr int kMaxBlock = 65536;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 384000;

struct Format
{
  const char* name;
  int subtype;
};

constexpr Format kFormats[] = {{"float32", SF_FORMAT_FLOAT},
                               {"float64", SF_FORMAT_DOUBLE},
                               {"pcm16", SF_FORMAT_PCM_16},
                               {"pcm24", SF_FORMAT_PCM_24}};

struct Options
{
  std::string in; // empty for the built-in signal
  std::string out;
  int block = 512;
  std::vector<std::string> settings;
  std::string automation;
  std::string state;
  std::string saveState;
  bool compensate = false;
  bool doublePrecision = false;
  const Format* format = nullptr;
  std::optional<int> rate;
};

struct Assignment
{
  int paramIdx;
  double value;
};

template <typename Sample>
using Channels = std::vector<std::vector<Sample>>;

int Fail(const std::string& message, int code = 1)
{
  std::fprintf(stderr, "orvante-host render: %s\n", message.c_str());
  return code;
}

// The options' syntax, checked before anything is read; empty when they are valid.
std::string ParseOptions(const Args& args, Options& options)
{
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i)
  {
    std::string arg = args[i];
    if (arg.rfind("--", 0) != 0 || arg == "--")
    {
      paths.push_back(arg);
      continue;
    }
    std::optional<std::string> inlineValue;
    if (const size_t equals = arg.find('='); equals != std::string::npos)
    {
      inlineValue = arg.substr(equals + 1);
      arg.resize(equals);
    }
    if (arg == "--compensate" && !inlineValue)
    {
      options.compensate = true;
      continue;
    }
    static constexpr const char* kValued[] = {"--block",  "--set",        "--automation", "--state",
                                              "--save-state", "--precision", "--format", "--rate"};
    if (std::find_if(std::begin(kValued), std::end(kValued),
                     [&](const char* name) { return arg == name; }) == std::end(kValued))
      return "unknown option '" + args[i] + "'; run 'orvante-host render --help'";
    if (!inlineValue && i + 1 >= args.size())
      return arg + " needs a value";
    const std::string value = inlineValue ? *inlineValue : args[++i];

    long long number = 0;
    if (arg == "--block")
    {
      if (!ParseInt(value, number) || number < 1 || number > kMaxBlock)
        return "--block takes a whole number of frames from 1 to " + std::to_string(kMaxBlock) +
               "; got '" + value + "'";
      options.block = static_cast<int>(number);
    }
    else if (arg == "--set")
      options.settings.push_back(value);
    else if (arg == "--automation")
      options.automation = value;
    else if (arg == "--state")
      options.state = value;
    else if (arg == "--save-state")
      options.saveState = value;
    else if (arg == "--precision")
    {
      if (value != "single" && value != "double")
        return "--precision takes single or double; got '" + value + "'";
      options.doublePrecision = value == "double";
    }
    else if (arg == "--format")
    {
      const auto format = std::find_if(std::begin(kFormats), std::end(kFormats),
                                       [&](const Format& f) { return value == f.name; });
      if (format == std::end(kFormats))
        return "--format takes float32, float64, pcm16 or pcm24; got '" + value + "'";
      options.format = format;
    }
    else
    {
      if (!ParseInt(value, number) || number < kMinRate || number > kMaxRate)
        return "--rate takes a whole number of Hz from " + std::to_string(kMinRate) + " to " +
               std::to_string(kMaxRate) + "; got '" + value + "'";
      options.rate = static_cast<int>(number);
    }
  }
  if (paths.empty() || paths.size() > 2)
    return "expected [IN.wav] OUT.wav; run 'orvante-host render --help'";
  options.out = paths.back();
  if (paths.size() == 2)
    options.in = paths.front();
  if (!options.in.empty() && options.rate)
    return "--rate applies only to the built-in signal, not to an input file";
  if (!options.format)
    options.format = &kFormats[options.doublePrecision ? 1 : 0];
  return "";
}

template <typename Sample>
sf_count_t ReadFrames(SNDFILE* file, Sample* interleaved, sf_count_t frames)
{
  if constexpr (std::is_same_v<Sample, float>)
    return sf_readf_float(file, interleaved, frames);
  else
    return sf_readf_double(file, interleaved, frames);
}

template <typename Sample>
sf_count_t WriteFrames(SNDFILE* file, const Sample* interleaved, sf_count_t frames)
{
  if constexpr (std::is_same_v<Sample, float>)
    return sf_writef_float(file, interleaved, frames);
  else
    return sf_writef_double(file, interleaved, frames);
}

template <typename Sample>
std::string LoadInput(const Options& options, Channels<Sample>& channels, int& rate)
{
  if (options.in.empty())
  {
    rate = options.rate.value_or(48000);
    for (const auto& channel : MakeTestSignal(rate))
      channels.emplace_back(channel.begin(), channel.end());
    return "";
  }
  SF_INFO info{};
  SNDFILE* file = sf_open(options.in.c_str(), SFM_READ, &info);
  if (!file)
    return "cannot read '" + options.in + "': " + sf_strerror(nullptr);
  if (info.channels != 1 && info.channels != 2)
  {
    sf_close(file);
    return "'" + options.in + "' has " + std::to_string(info.channels) +
           " channels; only 1 (mono) or 2 (stereo) can be rendered";
  }
  std::vector<Sample> interleaved(static_cast<size_t>(info.frames) * info.channels);
  const sf_count_t read = ReadFrames(file, interleaved.data(), info.frames);
  const std::string reason = sf_strerror(file);
  sf_close(file);
  if (read != info.frames)
    return "cannot read '" + options.in + "': " + reason;
  rate = info.samplerate;
  channels.assign(info.channels, std::vector<Sample>(info.frames));
  for (sf_count_t i = 0; i < info.frames; ++i)
    for (int c = 0; c < info.channels; ++c)
      channels[c][i] = interleaved[i * info.channels + c];
  return "";
}

// Host buffers on a fixed grid of `block` frames, each split at the frames of its events. With
// compensation, the latency reported by the first call is the silence that follows the input.
template <typename Sample>
Channels<Sample> Process(Session& session, Channels<Sample> in, int block,
                         const std::vector<AutomationEvent>& events, bool compensate)
{
  const auto nChannels = static_cast<int>(in.size());
  const auto inputFrames = static_cast<int64_t>(in[0].size());
  Channels<Sample> out(nChannels, std::vector<Sample>(inputFrames));
  int64_t end = inputFrames;
  int latency = 0;
  std::vector<const Sample*> inputs(nChannels);
  std::vector<Sample*> outputs(nChannels);
  auto event = events.begin();
  for (int64_t frame = 0; frame < end;)
  {
    for (; event != events.end() && event->frame == frame; ++event)
      session.SetPlain(event->paramIdx, event->value);
    int64_t next = std::min(end, (frame / block + 1) * block);
    if (event != events.end())
      next = std::min(next, event->frame);
    for (int c = 0; c < nChannels; ++c)
    {
      inputs[c] = in[c].data() + frame;
      outputs[c] = out[c].data() + frame;
    }
    const int reportsBefore = session.NLatencyReports();
    session.Render(inputs.data(), outputs.data(), nChannels, static_cast<int>(next - frame));
    if (frame == 0 && session.NLatencyReports() > reportsBefore)
      latency = std::max(0, session.GetLatencyReport(session.NLatencyReports() - 1).latency);
    if (frame == 0 && compensate)
    {
      end = inputFrames + latency;
      for (int c = 0; c < nChannels; ++c)
      {
        in[c].resize(end);
        out[c].resize(end);
      }
    }
    frame = next;
  }
  if (compensate)
    for (auto& channel : out)
      channel.erase(channel.begin(), channel.begin() + (end - inputFrames));
  return out;
}

// The file appears under its name only when it is complete.
template <typename Sample>
std::string WriteOutput(const std::string& path, const Channels<Sample>& channels, int rate,
                        const Format& format)
{
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = static_cast<int>(channels.size());
  info.format = SF_FORMAT_WAV | format.subtype;
  const std::string partial = path + ".part-" + std::to_string(getpid());
  SNDFILE* file = sf_open(partial.c_str(), SFM_WRITE, &info);
  if (!file)
    return "cannot write '" + path + "': " + sf_strerror(nullptr);
  if (format.subtype != SF_FORMAT_FLOAT && format.subtype != SF_FORMAT_DOUBLE)
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const size_t frames = channels[0].size();
  std::vector<Sample> interleaved(frames * channels.size());
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < channels.size(); ++c)
      interleaved[i * channels.size() + c] = channels[c][i];
  const bool written =
    WriteFrames(file, interleaved.data(), static_cast<sf_count_t>(frames)) ==
    static_cast<sf_count_t>(frames);
  const std::string reason = sf_strerror(file);
  if (sf_close(file) != 0 || !written)
  {
    std::remove(partial.c_str());
    return "cannot write '" + path + "': " + reason;
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0)
  {
    const std::string error = std::strerror(errno);
    std::remove(partial.c_str());
    return "cannot write '" + path + "': " + error;
  }
  return "";
}

std::string Decibels(double level)
{
  if (level <= 0.0)
    return "-inf dBFS";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f dBFS", 20.0 * std::log10(level));
  return text;
}

template <typename Sample>
std::string Levels(const Channels<Sample>& channels)
{
  double peak = 0.0;
  double sum = 0.0;
  size_t count = 0;
  for (const auto& channel : channels)
    for (Sample sample : channel)
    {
      peak = std::max(peak, std::fabs(static_cast<double>(sample)));
      sum += static_cast<double>(sample) * sample;
      ++count;
    }
  return "peak " + Decibels(peak) + ", RMS " + Decibels(count ? std::sqrt(sum / count) : 0.0);
}

template <typename Sample>
int RenderAt(const Options& options)
{
  Channels<Sample> input;
  int rate = 0;
  if (const std::string error = LoadInput(options, input, rate); !error.empty())
    return Fail(error);
  const auto frames = static_cast<int64_t>(input[0].size());

  Session session;
  const iplug::IPluginBase& plug = session.Plug();
  std::vector<Assignment> settings;
  for (const std::string& setting : options.settings)
  {
    Assignment assignment{};
    std::string error;
    if (!ParseParamAssignment(plug, setting, assignment.paramIdx, assignment.value, error))
      return Fail("--set " + error, 2);
    settings.push_back(assignment);
  }
  std::vector<AutomationEvent> events;
  if (!options.automation.empty())
  {
    std::ifstream file(options.automation);
    if (!file)
      return Fail("cannot read automation file '" + options.automation + "': " +
                  std::strerror(errno));
    if (const std::string error = ParseAutomation(plug, file, options.automation, frames, events);
        !error.empty())
      return Fail(error);
  }

  if (!options.state.empty())
  {
    std::string error;
    std::string warning;
    if (!LoadStateFile(options.state, session.Plug(), error, warning))
      return Fail(error);
    if (!warning.empty())
      std::fprintf(stderr, "orvante-host render: warning: %s\n", warning.c_str());
  }
  for (const Assignment& setting : settings)
    session.SetPlain(setting.paramIdx, setting.value);
  session.Initialize(rate);

  const auto started = std::chrono::steady_clock::now();
  const Channels<Sample> output =
    frames > 0 ? Process(session, input, options.block, events, options.compensate) : input;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

  if (const std::string error = WriteOutput(options.out, output, rate, *options.format);
      !error.empty())
    return Fail(error);
  if (!options.saveState.empty())
  {
    std::string error;
    if (!SaveStateFile(options.saveState, session.Plug(), error))
    {
      std::remove(options.out.c_str());
      return Fail(error);
    }
  }

  const bool mono = input.size() == 1;
  std::fprintf(stderr, "orvante-host render: %s -> %s\n",
               options.in.empty() ? "built-in test signal" : options.in.c_str(),
               options.out.c_str());
  std::fprintf(stderr, "  configuration  %s (%s)\n", mono ? "1-1" : "2-2", mono ? "mono" : "stereo");
  std::fprintf(stderr, "  rate           %d Hz\n", rate);
  std::fprintf(stderr, "  frames         %lld (%.3f s)\n", static_cast<long long>(frames),
               static_cast<double>(frames) / rate);
  std::fprintf(stderr, "  block size     %d\n", options.block);
  std::fprintf(stderr, "  precision      %s, written as %s%s\n",
               options.doublePrecision ? "double" : "single", options.format->name,
               options.compensate ? ", latency compensated" : "");
  for (int i = 0; i < session.NLatencyReports(); ++i)
    std::fprintf(stderr, "  latency        %d samples, reported in the call at frame %lld\n",
                 session.GetLatencyReport(i).latency,
                 static_cast<long long>(session.GetLatencyReport(i).frame));
  if (session.NLatencyReports() == 0)
    std::fprintf(stderr, "  latency        none reported\n");
  std::fprintf(stderr, "  input          %s\n", Levels(input).c_str());
  std::fprintf(stderr, "  output         %s\n", Levels(output).c_str());
  if (elapsed.count() > 0.0)
    std::fprintf(stderr, "  real time      %.1fx (%.3f s of processing)\n",
                 static_cast<double>(frames) / rate / elapsed.count(), elapsed.count());
  return 0;
}
} // namespace

int Render(const Args& args)
{
  if (std::find_if(args.begin(), args.end(), [](const std::string& arg) {
        return arg == "--help" || arg == "-h";
      }) != args.end())
  {
    std::fputs(kHelp, stdout);
    return 0;
  }
  Options options;
  if (const std::string error = ParseOptions(args, options); !error.empty())
    return Fail(error, 2);
  return options.doublePrecision ? RenderAt<double>(options) : RenderAt<float>(options);
}
