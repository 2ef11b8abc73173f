// orvante-host render: what a user gets from a file rendered through the plug-in.
#include <sndfile.h>

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "AudioWriter.h"
#include "Commands.h"
#include "ParamArgs.h"
#include "Session.h"
#include "TestSignal.h"
#include "audio_files.h"
#include "response.h"

namespace
{
namespace fs = std::filesystem;
using Wav = AudioFile;

// Fixture for tests that write input files into the test's folder, run the render command on them
// and read back what it wrote. Run replaces mStderr each time, so message checks always concern
// the latest run.
class RenderTest : public FolderTest
{
protected:
  // The caller names only the sample subtype, since the WAV container is added here. The full path
  // comes back ready to be used as a command argument.
  std::string WriteWav(const std::string& name, const Channels& channels, int subtype,
                       int rate = 48000) const
  {
    WriteAudioFile(Path(name), channels, SF_FORMAT_WAV | subtype, rate);
    return Path(name);
  }

  std::string WriteText(const std::string& name, const std::string& text) const
  {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(Path(name)) << text;
    return Path(name);
  }

  static Wav ReadWav(const std::string& path) { return ReadAudioFile(path); }

  // Runs the command in-process; its stderr is kept for the checks.
  int Run(const Args& args)
  {
    // Capture has to begin before the command and end after it, and fetching the text also gives
    // stderr back to the test's own output.
    testing::internal::CaptureStderr();
    const int code = Render(args);
    mStderr = testing::internal::GetCapturedStderr();
    return code;
  }

  std::string mStderr;
};

// A single channel with 0.5 at frame 0 and zeros after it. 0.5 is -6.02 dBFS, which the summary
// test expects to see as -6.0. At least one frame is needed.
Channels Impulse(size_t frames)
{
  Channels channels(1, std::vector<double>(frames, 0.0));
  channels[0][0] = 0.5;
  return channels;
}

// Frame of the largest magnitude, whatever its sign. The strict comparison keeps the first of
// equal peaks, and an empty or silent channel gives 0.
size_t PeakFrame(const std::vector<double>& channel)
{
  size_t peak = 0;
  for (size_t i = 1; i < channel.size(); ++i)
    if (std::fabs(channel[i]) > std::fabs(channel[peak]))
      peak = i;
  return peak;
}

// Each bad command line has to fail with exactly one line on stderr that contains every listed
// fragment, and must leave no output file behind.
TEST_F(RenderTest, RefusesBadInputWithOneLineAndNoFile)
{
  const std::string mono = WriteWav("mono.wav", Impulse(1000), SF_FORMAT_FLOAT);
  const std::string quad = WriteWav("quad.wav", FineNoise(4, 100), SF_FORMAT_FLOAT);
  const std::string notAudio = WriteText("text.wav", "not a sound file\n");
  const std::string malformed = WriteText("bad.txt", "# comment\n\n100 Bypass=0\nabc Bypass=1\n");
  const std::string noValue = WriteText("novalue.txt", "100 Bypass\n");
  const std::string backwards = WriteText("back.txt", "200 Bypass=0\n100 Bypass=1\n");
  // The mono input has frames 0 to 999, so 1000 is the first frame an event cannot have.
  const std::string beyond = WriteText("beyond.txt", "1000 Bypass=0\n");
  const std::string badParam = WriteText("param.txt", "10 Low Gain=99\n");
  const std::string out = Path("out.wav");
  // Fragments rather than whole messages, so the wording around them can change without breaking
  // the test.
  const struct
  {
    Args args;
    std::vector<std::string> message;
  } cases[] = {
    {{Path("missing.wav"), out}, {"missing.wav", "No such file"}},
    {{notAudio, out}, {"text.wav", "cannot read"}},
    {{quad, out}, {"4 channels"}},
    {{mono, out, "--set", "Low Gian=3"}, {"unknown parameter 'Low Gian'", "Low Gain", "Blend Link"}},
    {{mono, out, "--set", "21=1"}, {"unknown parameter '21'"}},
    {{mono, out, "--set", "Low Gain=30"}, {"out of range", "-18.0 to 18.0 dB"}},
    {{mono, out, "--set", "Low Gain=loud"}, {"'Low Gain'", "-18.0 to 18.0 dB"}},
    {{mono, out, "--set", "Low Frequency=2.5"}, {"whole number", "35Hz, 60Hz, 110Hz, 220Hz"}},
    {{mono, out, "--set", "Bypass=0.5"}, {"'Bypass' takes a whole number 0 to 1"}},
    {{mono, out, "--set", "Low Gain"}, {"NAME=VALUE"}},
    {{mono, out, "--automation", malformed}, {"bad.txt:4:", "FRAME NAME=VALUE"}},
    {{mono, out, "--automation", noValue}, {"novalue.txt:1:"}},
    {{mono, out, "--automation", backwards}, {"back.txt:2:", "before"}},
    {{mono, out, "--automation", beyond}, {"beyond.txt:1:", "1000 frames"}},
    {{mono, out, "--automation", badParam}, {"param.txt:1:", "out of range"}},
    {{mono, out, "--automation", Path("none.txt")}, {"none.txt"}},
    {{mono, out, "--state", Path("none.state")}, {"none.state"}},
    {{mono, out, "--save-state", Path("no/dir/s.state")}, {"s.state"}},
    {{mono, out, "--block", "0"}, {"1 to 65536"}},
    {{mono, out, "--block", "65537"}, {"1 to 65536"}},
    {{mono, out, "--block", "12x"}, {"1 to 65536"}},
    {{mono, out, "--precision", "half"}, {"single or double"}},
    {{mono, out, "--format", "mp3"}, {"pcm16, pcm24, pcm32, float32 or float64"}},
    {{mono, Path("x.aifc"), "--format", "pcm16"}, {"AIFF-C files hold float32, float64"}},
    {{mono, out, "--rate", "44100"}, {"built-in signal"}},
    {{out, "--rate", "100"}, {"8000 to 384000"}},
    {{mono, out, "--loud"}, {"unknown option '--loud'"}},
    {{mono, out, "--block"}, {"needs a value"}},
    {{}, {"OUT.wav"}},
    {{mono, out, Path("third.wav")}, {"OUT.wav"}},
    {{mono, Path("no/such/dir/out.wav")}, {"cannot write"}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_NE(Run(c.args), 0);
    // One newline means one line: neither a silent failure nor a message followed by usage text
    // would pass.
    EXPECT_EQ(std::count(mStderr.begin(), mStderr.end(), '\n'), 1) << mStderr;
    for (const std::string& part : c.message)
      EXPECT_THAT(mStderr, testing::HasSubstr(part));
  }
  // Runs after all the cases, and matches by prefix, so a partial file named out.wav plus a suffix
  // would be caught as well.
  for (const auto& entry : fs::directory_iterator(mDir))
    EXPECT_THAT(entry.path().filename().string(), testing::Not(testing::StartsWith("out.wav")));
}

// Parameters can be given by name, in any case and with loose spacing, by identifier, or by a
// number counting from 1, so "2=6dB" reaches index 1.
TEST_F(RenderTest, AssignmentsResolveNamesIdentifiersTextsAndUnits)
{
  Session session;
  // For a parameter with listed texts the value is the position in the list: of 35Hz, 60Hz, 110Hz
  // and 220Hz, "110Hz" gives 2. A bare number is taken as the position itself, so "3" gives 3.
  const struct
  {
    const char* arg;
    int paramIdx;
    double value;
  } cases[] = {
    {"Low Gain=6", 1, 6.0},
    {"low gain = -4.5 dB", 1, -4.5},
    {"2=6dB", 1, 6.0},
    {"Low Frequency=110Hz", 0, 2.0},
    {"Low Frequency=110 hz", 0, 2.0},
    {"Low Frequency=3", 0, 3.0},
    {"Mid A Frequency=1.6kHz", 6, 2.0},
    {"Lowpass-Filter=12kHz", 13, 12.0},
    {"Oversampling=Oversampling On", 18, 1.0},
    {"20=1", 19, 1.0},
    {"Master Bypass=on", 20, 1.0},
    {"MasterBypassID=1", 20, 1.0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.arg);
    // Reset for each case to an index no parameter has, so a result left from the case before
    // cannot pass.
    int paramIdx = -1;
    double value = 0.0;
    std::string error;
    EXPECT_TRUE(ParseParamAssignment(session.Plug(), c.arg, paramIdx, value, error)) << error;
    EXPECT_EQ(paramIdx, c.paramIdx);
    EXPECT_EQ(value, c.value);
  }
}

// The extension picks the container. Without --format the sample format follows the input as far
// as the container allows: float becomes 24-bit PCM in FLAC, and unsigned 8-bit becomes signed in
// AIFF.
TEST_F(RenderTest, OutputKeepsLengthChannelsRateAndFormatInTheContainerOfItsName)
{
  // All inputs are at 44100 Hz, and the cases without an input ask for that rate, so one check of
  // the sample rate serves every case.
  const std::string stereo = WriteWav("in.wav", FineNoise(2, 1234), SF_FORMAT_PCM_24, 44100);
  const std::string floating = WriteWav("float.wav", FineNoise(1, 1234), SF_FORMAT_FLOAT, 44100);
  const std::string unsigned8 = WriteWav("u8.wav", FineNoise(1, 1234), SF_FORMAT_PCM_U8, 44100);
  const std::string muLaw = WriteWav("ulaw.wav", FineNoise(2, 1234), SF_FORMAT_ULAW, 44100);
  const struct
  {
    Args args;
    int channels;
    int64_t frames;
    int format;
  } cases[] = {
    {{stereo, Path("a.wav"), "--block", "100"}, 2, 1234, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
    {{stereo, Path("b.wav"), "--compensate", "--format", "pcm16"}, 2, 1234,
     SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    {{stereo, Path("c.wav"), "--precision", "double", "--format", "float64"}, 2, 1234,
     SF_FORMAT_WAV | SF_FORMAT_DOUBLE},
    {{floating, Path("d.WAV")}, 1, 1234, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
    {{floating, Path("e.flac")}, 1, 1234, SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    {{stereo, Path("f.aif"), "--format", "pcm32"}, 2, 1234, SF_FORMAT_AIFF | SF_FORMAT_PCM_32},
    {{stereo, Path("i.aifc")}, 2, 1234, SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
    {{unsigned8, Path("j.aif")}, 1, 1234, SF_FORMAT_AIFF | SF_FORMAT_PCM_S8},
    {{muLaw, Path("k.flac")}, 2, 1234, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    {{Path("g.w64"), "--rate", "44100", "--block", "4096"}, 2,
     static_cast<int64_t>(kTestSignalSeconds * 44100), SF_FORMAT_W64 | SF_FORMAT_FLOAT},
    {{Path("h.caf"), "--rate", "44100", "--precision", "double"}, 2,
     static_cast<int64_t>(kTestSignalSeconds * 44100), SF_FORMAT_CAF | SF_FORMAT_DOUBLE},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ASSERT_EQ(Run(c.args), 0) << mStderr;
    // The output is the second argument when there is an input. With the built-in signal the
    // second argument is already an option, so the output is the first.
    const Wav wav = ReadWav(c.args[c.args[1].rfind("--", 0) == 0 ? 0 : 1]);
    EXPECT_EQ(wav.info.channels, c.channels);
    EXPECT_EQ(wav.info.frames, c.frames);
    EXPECT_EQ(wav.info.samplerate, 44100);
    EXPECT_EQ(wav.info.format, c.format);
  }
}

TEST_F(RenderTest, SummaryNamesConfigurationLatencyAndLevels)
{
  const std::string mono = WriteWav("mono.wav", Impulse(2000), SF_FORMAT_FLOAT, 44100);
  // Oversampling is on, so the latency looked for below is 96 samples rather than 32.
  ASSERT_EQ(Run({mono, Path("out.wav"), "--block", "256", "--set", "Oversampling=1"}), 0);
  for (const char* part : {"1-1", "44100 Hz", "2000", "256", "96 samples", "frame 0",
                           "input          peak -6.0 dBFS", "output", "real time"})
    EXPECT_THAT(mStderr, testing::HasSubstr(part));
}

// The same impulse is rendered with and without --compensate. The late file must peak at the
// latency, the aligned one at frame 0, and otherwise the two must be equal sample for sample.
TEST_F(RenderTest, CompensationBringsAnImpulseToFrameZero)
{
  const std::string in = WriteWav("impulse.wav", Impulse(4096), SF_FORMAT_FLOAT);
  const struct
  {
    const char* oversampling;
    size_t latency;
  } cases[] = {{"Oversampling=0", 32}, {"Oversampling=1", 96}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.oversampling);
    // Blocks of 64 frames make the 96-sample delay reach past a whole block, so compensation
    // cannot be a matter of the first block alone.
    ASSERT_EQ(Run({in, Path("late.wav"), "--set", c.oversampling, "--block", "64"}), 0);
    const Wav late = ReadWav(Path("late.wav"));
    ASSERT_EQ(Run({in, Path("aligned.wav"), "--set", c.oversampling, "--block", "64",
                   "--compensate"}),
              0);
    const Wav aligned = ReadWav(Path("aligned.wav"));

    ASSERT_EQ(aligned.info.frames, 4096);
    EXPECT_EQ(PeakFrame(late.channels[0]), c.latency);
    EXPECT_EQ(PeakFrame(aligned.channels[0]), 0u);
    // At 1 kHz the chain at its defaults is the output factor's -0.4 dB, now without the delay.
    const std::complex<double> gain = response::Dft(aligned.channels[0], 1000.0, 48000.0) / 0.5;
    EXPECT_NEAR(response::Db(gain), -0.4, 0.1);
    // One frame of leftover delay would turn the phase at 1 kHz by 2 pi * 1000 / 48000, about 0.13
    // rad, which is already over the tolerance.
    EXPECT_NEAR(std::arg(gain), 0.0, 0.1);
    // Only a shift: the same processing with the delay taken off.
    for (size_t i = 0; i + c.latency < 4096; ++i)
      ASSERT_EQ(aligned.channels[0][i], late.channels[0][i + c.latency]) << i;
  }
}

// Bypass=0 is the setting that passes the input through. Frames 700 to 1499 must therefore equal
// the input as floats, and the Output change at frame 700 must not show in them.
TEST_F(RenderTest, AutomationTakesEffectExactlyAtItsFrame)
{
  const Channels input = FineNoise(2, 3000);
  const std::string in = WriteWav("in.wav", input, SF_FORMAT_FLOAT);
  // Off the block grid, and a second event in the same buffer.
  const std::string events = WriteText("events.txt", "# bypass mid-buffer\n\n700 Bypass=0\n"
                                                     "700 Output=-6\n1500 Bypass=1\n");
  ASSERT_EQ(Run({in, Path("out.wav"), "--automation", events}), 0) << mStderr;
  const Wav out = ReadWav(Path("out.wav"));
  for (int c = 0; c < 2; ++c)
  {
    SCOPED_TRACE(c);
    // The last frame before the event must still be processed, which together with the exact match
    // from 700 on pins the switch to a single frame.
    EXPECT_NE(out.channels[c][699], static_cast<float>(input[c][699]));
    for (size_t i = 700; i < 1500; ++i)
      ASSERT_EQ(out.channels[c][i], static_cast<float>(input[c][i])) << i;
    EXPECT_NE(out.channels[c][1500], static_cast<float>(input[c][1500]));
  }
  // The buffer [512, 1024) was split at 700; the pass-through call starting there reported 0.
  EXPECT_THAT(mStderr, testing::HasSubstr("0 samples, reported in the call at frame 700"));
  // Switching back to processing brings the latency of 32 back, reported by the call that starts
  // at the event's frame.
  EXPECT_THAT(mStderr, testing::HasSubstr("32 samples, reported in the call at frame 1500"));
}

// Both routes end at the same values, but --set is there from the first sample while the events
// glide to it. The files must differ at the start and agree at the end.
TEST_F(RenderTest, SettingsApplyBeforeInitialisationAsEventsAtFrameZeroDoAfter)
{
  const std::string in = WriteWav("in.wav", FineNoise(1, 24000), SF_FORMAT_FLOAT);
  const std::string events = WriteText("events.txt", "0 Low Gain=18\n0 High Frequency=10kHz\n");
  ASSERT_EQ(Run({in, Path("set.wav"), "--set", "Low Gain=18", "--set", "10=2"}), 0);
  ASSERT_EQ(Run({in, Path("auto.wav"), "--automation", events}), 0);
  ASSERT_EQ(Run({in, Path("plain.wav")}), 0);
  const Wav set = ReadWav(Path("set.wav"));
  const Wav automated = ReadWav(Path("auto.wav"));
  const Wav plain = ReadWav(Path("plain.wav"));
  // Initialisation snaps the smoothers to the set values; an event at frame 0 is smoothed in.
  EXPECT_NE(set.channels[0], plain.channels[0]);
  EXPECT_NE(set.channels[0], automated.channels[0]);
  double early = 0.0;
  // The first 2000 frames, about 42 ms, have to show the glide by more than 1e-3 somewhere.
  for (size_t i = 0; i < 2000; ++i)
    early = std::max(early, std::fabs(set.channels[0][i] - automated.channels[0][i]));
  EXPECT_GT(early, 1e-3);
  // By the last 200 frames, nearly half a second in, the smoothers have settled and only a tiny
  // difference is allowed.
  for (size_t i = 23800; i < 24000; ++i)
    ASSERT_NEAR(set.channels[0][i], automated.channels[0][i], 1e-5) << i;
}

// A state file alone must reproduce the render it was saved from. Given together with --set, the
// set value wins, whatever the state holds for that parameter.
TEST_F(RenderTest, SavedStateBringsBackTheSettingsBeforeTheSetValues)
{
  const std::string in = WriteWav("in.wav", FineNoise(2, 2048), SF_FORMAT_FLOAT);
  const std::string state = Path("eq.state");
  ASSERT_EQ(Run({in, Path("set.wav"), "--set", "Low Gain=6", "--set", "Trim=3",
                 "--save-state", state}),
            0);
  // Pins the size of the saved state, so any change to its layout shows up here.
  EXPECT_EQ(fs::file_size(state), 172u);
  ASSERT_EQ(Run({in, Path("loaded.wav"), "--state", state}), 0) << mStderr;
  EXPECT_EQ(ReadWav(Path("loaded.wav")).channels, ReadWav(Path("set.wav")).channels);
  // The state holds Low Gain=6 and Trim=3. With Trim set to 0 the result must match a run that
  // sets only Low Gain=6.
  ASSERT_EQ(Run({in, Path("over.wav"), "--state", state, "--set", "Trim=0"}), 0);
  ASSERT_EQ(Run({in, Path("low.wav"), "--set", "Low Gain=6"}), 0);
  EXPECT_EQ(ReadWav(Path("over.wav")).channels, ReadWav(Path("low.wav")).channels);
}

// With Bypass=0 the samples pass straight through, so whatever changes between input and output
// comes from the precision of the path.
TEST_F(RenderTest, DoublePrecisionWritesTheDoublesUnchanged)
{
  const Channels input = FineNoise(2, 1000);
  const std::string in = WriteWav("in.wav", input, SF_FORMAT_DOUBLE);
  ASSERT_EQ(Run({in, Path("double.wav"), "--precision", "double", "--set", "Bypass=0"}), 0);
  ASSERT_EQ(Run({in, Path("single.wav"), "--set", "Bypass=0"}), 0);
  EXPECT_EQ(ReadWav(Path("double.wav")).channels, input);
  const Wav single = ReadWav(Path("single.wav"));
  EXPECT_EQ(single.channels[0][10], static_cast<float>(input[0][10]));
  // Shows that this input sample does not fit a float exactly; otherwise the comparison with the
  // double file would prove nothing.
  EXPECT_NE(single.channels[0][10], input[0][10]);

  ASSERT_EQ(Run({in, Path("processed.wav"), "--precision", "double"}), 0);
  const Wav processed = ReadWav(Path("processed.wav"));
  // Counts samples that a trip through float would change. More than 900 of 1000 means the
  // processing itself ran in double, not just the file format.
  int wide = 0;
  for (double sample : processed.channels[0])
    wide += sample != static_cast<float>(sample);
  EXPECT_GT(wide, 900);
}

// What the writer counts is what the file holds: doubles beyond float range become infinities
// in float32; an integer format clips and writes silence for what it cannot hold.
TEST_F(RenderTest, TheWriterCountsSamplesAsWrittenInTheOutputsFormat)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // One ordinary value, two finite doubles beyond the float range, one just over full scale, and a
  // NaN.
  const std::vector<double> samples = {0.5, 1e39, -1e300, 1.5, nan};
  // In float32, 1e39 and -1e300 turn infinite and join the NaN, giving 3 non-finite and leaving
  // only 1.5 beyond full scale. In float64 both stay finite, so the counts are 1 and 3. An empty
  // written list checks the counts alone.
  const struct
  {
    const char* format;
    int64_t nonFinite;
    int64_t beyondFullScale;
    std::vector<double> written;
  } cases[] = {
    {"float32", 3, 1, {0.5, inf, -inf, 1.5, nan}},
    {"float64", 1, 3, {0.5, 1e39, -1e300, 1.5, nan}},
    {"pcm16", 1, 3, {0.5, 32767.0 / 32768, -1.0, 32767.0 / 32768, 0.0}},
    {"ulaw", 1, 3, {}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.format);
    const SampleFormat* format = FindSampleFormat(c.format);
    // A name that FindSampleFormat does not resolve is looked up directly in the table of formats.
    for (const SampleFormat& kept : kSampleFormats)
      if (!format && std::string(kept.name) == c.format)
        format = &kept;
    const std::string path = Path(std::string(c.format) + ".wav");
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    AudioWriter writer;
    SignalStats stats;
    std::string error;
    // Write takes an array of channel pointers, and for mono the address of this one pointer
    // serves as that array.
    const double* channel = samples.data();
    ASSERT_TRUE(writer.Open(fd, path, *ContainerFor(path), *format, 1, 48000, std::nullopt, error));
    ASSERT_TRUE(writer.Write(&channel, static_cast<int64_t>(samples.size()), stats, error));
    // The writer is closed before the descriptor it was given, and both before the file is read
    // back.
    ASSERT_TRUE(writer.Close(error)) << error;
    close(fd);
    EXPECT_EQ(stats.NonFinite(), c.nonFinite);
    EXPECT_EQ(stats.BeyondFullScale(), c.beyondFullScale);
    const std::vector<double> written = ReadWav(path).channels[0];
    ASSERT_EQ(written.size(), samples.size());
    // NaN compares unequal to itself, so an expected NaN needs its own check.
    for (size_t i = 0; i < c.written.size(); ++i)
      if (std::isnan(c.written[i]))
        EXPECT_TRUE(std::isnan(written[i])) << i;
      else
        EXPECT_EQ(written[i], c.written[i]) << i;
  }
}

// Two calls must give identical samples, the channels must differ, and the peak must lie between
// 0.3 and 0.9, loud enough to be useful with headroom left.
TEST_F(RenderTest, BuiltInSignalIsDeterministicMusicalAndBelowFullScale)
{
  const Channels signal = MakeTestSignal(48000);
  ASSERT_EQ(signal.size(), 2u);
  EXPECT_EQ(signal[0].size(), static_cast<size_t>(kTestSignalSeconds * 48000));
  EXPECT_EQ(MakeTestSignal(48000), signal);
  EXPECT_NE(signal[0], signal[1]);
  double peak = 0.0;
  for (const auto& channel : signal)
    for (double sample : channel)
      peak = std::max(peak, std::fabs(sample));
  EXPECT_GT(peak, 0.3);
  EXPECT_LT(peak, 0.9);

  // With no input path the command renders the built-in signal, and two such runs must write the
  // same samples.
  ASSERT_EQ(Run({Path("a.wav"), "--rate", "44100"}), 0);
  ASSERT_EQ(Run({Path("b.wav"), "--rate", "44100"}), 0);
  EXPECT_EQ(ReadWav(Path("a.wav")).channels, ReadWav(Path("b.wav")).channels);
  EXPECT_THAT(mStderr, testing::HasSubstr("built-in test signal"));
}

// Runs the built host tool with its stderr discarded; the exit code, or -1 if it did not exit.
int RunHostTool(std::vector<const char*> args, char* const* env)
{
  // The path goes in front because argv[0] names the program, and the list must end in a null
  // pointer for posix_spawn.
  args.insert(args.begin(), ORVANTE_HOST_PATH);
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opened in the child as descriptor 2, so the test's own stderr is left alone.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned =
    posix_spawn(&pid, args[0], &actions, nullptr, const_cast<char**>(args.data()), env);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The order matters: after a failed spawn there is no child to wait for, and the status means
  // something only once waitpid has returned this pid. A child ended by a signal gives -1 too.
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

// The whole file, unaltered by text conversion. A file that cannot be opened gives an empty
// string, so callers comparing two results should check the size as well.
std::string Bytes(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Starts the built program rather than calling Render in-process, which covers its handling of the
// subcommand and the default rate of 48000.
TEST_F(RenderTest, TheHostToolRunsTheCommand)
{
  const std::string out = Path("out.wav");
  EXPECT_EQ(RunHostTool({"render", out.c_str(), "--block", "1000"}, environ), 0);
  EXPECT_EQ(ReadWav(out).info.frames, static_cast<int64_t>(kTestSignalSeconds * 48000));
}

// The C library takes other code paths on other CPUs; masking them here stands in for another
// machine, and the file must not change by a bit.
TEST_F(RenderTest, FilesAreTheSameWhenTheCLibraryTakesOtherCpuPaths)
{
  // Holds pointers only, into the current environment and into tunables below, so both must stay
  // alive and unchanged until the last spawn.
  std::vector<char*> masked;
  // An existing GLIBC_TUNABLES entry is left out, so that the one added below is the only one the
  // child sees.
  for (char* const* e = environ; *e; ++e)
    if (std::string(*e).rfind("GLIBC_TUNABLES=", 0) != 0)
      masked.push_back(*e);
  std::string tunables = "GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4,-AVX512F,-AVX";
  masked.push_back(tunables.data());
  // The environment array, like the argument list, is ended by a null pointer.
  masked.push_back(nullptr);

  for (const char* oversampling : {"Oversampling=0", "Oversampling=1"})
  {
    // Run 0 uses the real environment and run 1 the masked one.
    std::string files[2];
    for (int run = 0; run < 2; ++run)
    {
      // A fresh name each time: an existing file as the only path is taken for an input.
      const std::string out = Path(std::string(oversampling + 13) + std::to_string(run) + ".wav");
      // Every gain is moved off zero, and the output is kept in double so that a difference in the
      // last bits is not rounded away.
      ASSERT_EQ(RunHostTool({"render", out.c_str(), "--precision", "double", "--set", oversampling,
                             "--set", "Input=70", "--set", "Low Gain=4", "--set", "Mid A Gain=-3",
                             "--set", "Mid B Gain=6", "--set", "High Gain=-5", "--set", "Trim=3"},
                            run ? masked.data() : environ),
                0);
      files[run] = Bytes(out);
    }
    // Two empty or truncated files would also be equal, so the size is checked first.
    EXPECT_GT(files[0].size(), 1000000u);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files, over a million bytes
    // each, on a mismatch.
    EXPECT_TRUE(files[0] == files[1]) << oversampling;
  }
}
} // namespace
