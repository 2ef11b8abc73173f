/*
 * Turns the render command's arguments into a RenderOptions, vets the paths it names and picks the
 * output's sample format. ParseRenderOptions comes first and hands each valued option to
 * ParseValue; CheckRenderPaths then works on the filled options. OutputFormat must come after that
 * check, because it dereferences the container found from the output's extension. Problems travel
 * back as text, empty for none, and the caller does the printing and chooses the exit code.
 */
#include "RenderOptions.h"

#include <algorithm>
#include <iterator>

#include "Paths.h"

// The ranges and defaults are spelled out as plain text, so a change to kMaxBlock, kMinRate,
// kMaxRate or a default in RenderOptions has to be repeated here.
const char* const kRenderHelp =
  "usage: orvante-host render [options] [--] [IN] OUT\n"
  "Renders IN (or, without it, four seconds of a built-in test signal) through the plug-in as a\n"
  "host plays it, a chunk at a time, and writes OUT with the input's length, channels and rate.\n"
  "A 1-channel input runs the mono configuration, a 2-channel input the stereo one. IN may be '-'\n"
  "for standard input (not FLAC, CAF or RF64, which libsndfile cannot read from a pipe). OUT's\n"
  "extension names its container: .wav, .w64, .aif or .aiff, .aifc (AIFF-C), .flac, .caf; a .wav\n"
  "whose planned length passes 4 GiB is written as RF64. OUT is written under a temporary name\n"
  "beside it (beside a symlink's target, through the link) and appears only when complete; it\n"
  "may not name a file the render reads, nor the saved state, and an existing file given as the\n"
  "only path is refused. '--' ends the options, for a path that starts with '-'.\n"
  "  --block B             frames per host buffer, 1 to 65536 (default 512)\n"
  "  --set NAME=VALUE      a parameter by name or identifier (1 to 20, MasterBypassID for Master\n"
  "                        Bypass); the value in its unit, one of its display texts (any case),\n"
  "                        or on/off for Bypass, Oversampling, Blend Link and Master Bypass;\n"
  "                        'orvante-host describe' lists every parameter with its values; may be\n"
  "                        repeated\n"
  "  --automation FILE     events, one per line: FRAME NAME=VALUE, frames in non-decreasing\n"
  "                        order; blank lines and lines starting with # are ignored\n"
  "  --state FILE          load a saved state chunk before the --set values\n"
  "  --save-state FILE     write the state chunk after the render (only when all of it succeeds)\n"
  "  --compensate          drop the latency the first block reports, so the output lines up with\n"
  "                        the input\n"
  "  --precision P         single (default: 32-bit samples, as an AAX host) or double\n"
  "  --format F            pcm16, pcm24, pcm32, float32 or float64 (default: the input's, 8-bit,\n"
  "                        mu-law and A-law too, where the container holds it, else pcm16 for\n"
  "                        those, else pcm24, else float32; for the built-in signal float32,\n"
  "                        float64 with double precision)\n"
  "  --rate HZ             sample rate of the built-in signal, 8000 to 384000 (default 48000)\n"
  "  --quiet               no progress and no summary; warnings and errors only\n"
  "A summary goes to stderr, with progress while it runs on a terminal. An input that ends before\n"
  "the length its header declares is rendered as far as it goes, with a warning. Integer output\n"
  "clips at full scale, with a warning that counts the clipped samples. An output that holds\n"
  "non-finite samples as written (a float32 output of doubles beyond its range holds infinities)\n"
  "is written, and the command exits 1; in an integer format they are written as silence.\n";

namespace
{
constexpr int kMaxBlock = 65536;

// Ties a switch to the bool it turns on through a pointer to member, so a new switch needs a row
// in kFlags and no new branch in the parser.
struct Flag
{
  const char* name;
  bool RenderOptions::*member;
};

constexpr Flag kFlags[] = {{"--compensate", &RenderOptions::compensate},
                           {"--quiet", &RenderOptions::quiet}};

// Options that take a value. A name added here also needs a branch in ParseValue, whose final else
// treats whatever is left as --rate.
constexpr const char* kValued[] = {"--block",      "--set",       "--automation", "--state",
                                   "--save-state", "--precision", "--format",     "--rate"};

// Stores one value, or returns the message that refuses it. A repeated option overwrites its
// earlier value, except --set, which collects them in order. The text of --set is not examined
// here, because checking it takes a plug-in instance.
std::string ParseValue(const std::string& option, const std::string& value, RenderOptions& options)
{
  long long number = 0;
  if (option == "--block")
  {
    // The range is tested on the long long, before the cast: 4294967297 is refused here, whereas a
    // 32-bit int would turn it into 1.
    if (!ParseWholeNumber(value, number) || number < 1 || number > kMaxBlock)
      return "--block takes a whole number of frames from 1 to " + std::to_string(kMaxBlock) +
             "; got '" + value + "'";
    options.block = static_cast<int>(number);
  }
  else if (option == "--set")
    options.settings.push_back(value);
  else if (option == "--automation")
    options.automation = value;
  else if (option == "--state")
    options.state = value;
  else if (option == "--save-state")
    options.saveState = value;
  else if (option == "--precision")
  {
    if (value != "single" && value != "double")
      return "--precision takes single or double; got '" + value + "'";
    options.doublePrecision = value == "double";
  }
  else if (option == "--format")
  {
    // An unknown name gives null, which is also the member's default, so it has to be refused here
    // or it would pass for an option that was not given.
    options.format = FindSampleFormat(value);
    if (!options.format)
      return "--format takes pcm16, pcm24, pcm32, float32 or float64; got '" + value + "'";
  }
  else
  {
    if (!ParseWholeNumber(value, number) || number < kMinRate || number > kMaxRate)
      return "--rate takes a whole number of Hz from " + std::to_string(kMinRate) + " to " +
             std::to_string(kMaxRate) + "; got '" + value + "'";
    options.rate = static_cast<int>(number);
  }
  return "";
}
} // namespace

std::string ParseRenderOptions(const Args& args, RenderOptions& options)
{
  std::vector<std::string> paths;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i)
  {
    // A copy, because an inline value is cut off it below; the unknown-option message still quotes
    // the argument as typed.
    std::string arg = args[i];
    // Only the first '--' ends the options; a second one is taken as a path.
    if (!optionsEnded && arg == "--")
    {
      optionsEnded = true;
      continue;
    }
    // A single dash does not make an option, so '-' reaches the paths as standard input. The rfind
    // from position 0 is a prefix test.
    if (optionsEnded || arg.rfind("--", 0) != 0)
    {
      paths.push_back(arg);
      continue;
    }
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only, so '--set=3=0.5' becomes the option '--set' with the value
    // '3=0.5'.
    if (const size_t equals = arg.find('='); equals != std::string::npos)
    {
      inlineValue = arg.substr(equals + 1);
      arg.resize(equals);
    }
    const auto flag = std::find_if(std::begin(kFlags), std::end(kFlags),
                                   [&](const Flag& f) { return arg == f.name; });
    // A switch given a value, such as '--quiet=1', is not accepted here; it is not in kValued
    // either, so it ends as an unknown option.
    if (flag != std::end(kFlags) && !inlineValue)
    {
      options.*(flag->member) = true;
      continue;
    }
    if (std::find_if(std::begin(kValued), std::end(kValued),
                     [&](const char* name) { return arg == name; }) == std::end(kValued))
      return "unknown option '" + args[i] + "'; run 'orvante-host render --help'";
    if (!inlineValue && i + 1 >= args.size())
      return arg + " needs a value";
    // An inline value is used even when empty. Otherwise the next argument is taken whatever it
    // looks like, and the increment keeps the loop from parsing it again.
    const std::string value = inlineValue ? *inlineValue : args[++i];
    if (const std::string error = ParseValue(arg, value, options); !error.empty())
      return error;
  }
  // The last path is the output, so a lone path names the output and leaves the input empty, which
  // selects the built-in signal.
  if (paths.empty() || paths.size() > 2)
    return "expected [IN.wav] OUT.wav; run 'orvante-host render --help'";
  options.out = paths.back();
  if (paths.size() == 2)
    options.in = paths.front();
  // The rate is optional rather than preset to 48000 so that a --rate given beside an input file
  // can be noticed.
  if (!options.in.empty() && options.rate)
    return "--rate applies only to the built-in signal, not to an input file";
  return "";
}

// Returns the first problem found. The container check is what lets later code dereference
// ContainerFor(out) without testing it.
std::string CheckRenderPaths(const RenderOptions& options)
{
  const std::string& out = options.out;
  if (out == "-")
    return "cannot write to standard output (libsndfile writes no WAV to a pipe); name an output "
           "file, such as out.wav (a file named '-' is './-')";
  // Links are followed first, so the test applies to the file that would really be written. An
  // empty saveState means none was asked for.
  for (const std::string* written : {&options.out, &options.saveState})
    if (!written->empty())
      if (const std::string problem = NotAFileToWrite(FollowLinks(*written)); !problem.empty())
        return problem;
  if (options.in.empty() && Exists(out))
    return "'" + out + "' exists and would be replaced by the built-in test signal; to render it, "
           "name an output: 'orvante-host render " + out + " OUT.wav'; to render the built-in "
           "signal, name a new file";
  if (!ContainerFor(out))
    return "cannot tell the container of '" + out + "' from its extension; name it " +
           kContainerExtensions;
  // The tables hold the addresses of the option strings, not copies, so the loop can tell which
  // role a path has by comparing pointers even when two paths have equal text.
  const std::pair<const std::string*, const char*> read[] = {
    {&options.in, "the input"}, {&options.automation, "the automation file"},
    {&options.state, "the state file"}};
  const std::pair<const std::string*, const char*> written[] = {
    {&options.out, "the output"}, {&options.saveState, "the saved state"}};
  for (const auto& [path, role] : written)
    for (const auto& [source, sourceRole] : read)
    {
      // A state saved where it was loaded from is read in full first.
      if (path == &options.saveState && source == &options.state)
        continue;
      // Empty paths were not given, and '-' as a source is standard input, so neither has a file
      // to compare.
      if (!path->empty() && !source->empty() && *source != "-" && SameFile(*path, *source))
        return std::string(role) + " '" + *path + "' is " + sourceRole + " '" + *source +
               "'; name another file";
    }
  // The loop above compares written paths with read ones; the two written paths still have to be
  // compared with each other.
  if (!options.saveState.empty() && SameDestination(out, options.saveState))
    return "the output and the saved state would be the same file '" + out + "'; name another "
           "file";
  return "";
}

const SampleFormat& OutputFormat(const RenderOptions& options, int inputFormat, int channels,
                                 std::string& error)
{
  const Container& container = *ContainerFor(options.out);
  // Cleared first, because the caller takes any text left in it as a failure.
  error.clear();
  if (options.format)
  {
    if (!CanHold(container, *options.format, channels))
      error = "--format " + std::string(options.format->name) + ": " + container.name +
              " files hold " + FormatsHeldBy(container, channels) + "; choose one of them";
    return *options.format;
  }
  // An input format of 0 means the built-in signal, which has no file format to keep. With double
  // precision, KeptFormat is then asked for SF_FORMAT_DOUBLE, otherwise for SF_FORMAT_FLOAT.
  const int builtIn = options.doublePrecision ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT;
  return KeptFormat(container, inputFormat ? inputFormat : builtIn, channels);
}
