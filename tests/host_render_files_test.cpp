// orvante-host render as a user meets it from the shell: which files exist afterwards, the exit
// code, what stderr says about the audio, memory on a long input, every container, and the float
// WAV header that other readers take without a warning.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "audio_files.h"

namespace
{
namespace fs = std::filesystem;

struct HostRun
{
  int exitCode = -1;
  std::string errors;
  long peakKilobytes = 0;
};

class HostRender : public FolderTest
{
protected:
  void WriteAudio(const std::string& name, const Channels& channels, int format) const
  {
    WriteAudioFile(Path(name), channels, format);
  }

  Channels ReadAudio(const std::string& name) const { return ReadAudioFile(Path(name)).channels; }

  void WriteBytes(const std::string& name, const std::string& bytes) const
  {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  std::string ReadBytes(const std::string& name) const
  {
    std::ifstream file(Path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  // The tool itself, run in the test's folder, with stdin from a file of it when one is named.
  HostRun Host(const std::vector<std::string>& args, const std::string& stdinName = "") const
  {
    std::vector<std::string> all = {ORVANTE_HOST_PATH, "render"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string errors = (mDir.parent_path() / (mDir.filename().string() + ".err")).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, mDir.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, stdinName.empty() ? "/dev/null" : stdinName.c_str(),
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    HostRun run;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    std::ifstream file(errors);
    std::stringstream text;
    text << file.rdbuf();
    run.errors = text.str();
    fs::remove(errors);
    return run;
  }

  std::map<std::string, std::string> Listing() const
  {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(mDir))
      files[entry.path().filename().string()] =
        entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                           : ReadBytes(entry.path().filename().string());
    return files;
  }

};

Channels Sine(int nChannels, size_t frames, double amplitude)
{
  Channels channels(nChannels, std::vector<double>(frames));
  for (int c = 0; c < nChannels; ++c)
    for (size_t i = 0; i < frames; ++i)
      channels[c][i] = amplitude * std::sin(0.01 * (c + 1) * static_cast<double>(i));
  return channels;
}

// A WAV header that declares far more frames than follow it.
std::string CutShort(const std::string& wav, size_t keptBytes) { return wav.substr(0, keptBytes); }

// An RF64 header that declares 2^40 data bytes, followed by a few frames.
std::string HugeRF64()
{
  std::string bytes;
  const auto put = [&bytes](uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
      bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const uint64_t declared = uint64_t(1) << 40;
  bytes += "RF64";
  put(0xFFFFFFFF, 4);
  bytes += "WAVEds64";
  put(28, 4);
  put(declared + 36, 8);
  put(declared, 8);
  put(declared / 4, 8);
  put(0, 4);
  bytes += "fmt ";
  put(16, 4);
  put(1, 2);     // PCM
  put(2, 2);     // channels
  put(48000, 4); // rate
  put(48000 * 4, 4);
  put(4, 2);
  put(16, 2);
  bytes += "data";
  put(0xFFFFFFFF, 4);
  bytes += std::string(4 * 1000, '\x10');
  return bytes;
}

uint32_t Little(const std::string& bytes, size_t at, int size)
{
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct Chunk
{
  std::string id;
  std::string body;
};

// A WAV's chunks in order; empty unless they fill exactly the size its RIFF header gives.
std::vector<Chunk> WavChunks(const std::string& bytes)
{
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0 ||
      Little(bytes, 4, 4) != bytes.size() - 8)
    return {};
  std::vector<Chunk> chunks;
  size_t at = 12;
  while (at + 8 <= bytes.size())
  {
    const uint32_t size = Little(bytes, at + 4, 4);
    if (at + 8 + size > bytes.size())
      return {};
    chunks.push_back({bytes.substr(at, 4), bytes.substr(at + 8, size)});
    at += 8 + size + (size & 1);
  }
  return at == bytes.size() ? chunks : std::vector<Chunk>{};
}

// What soxi says on stderr about a file, or nothing when soxi is not installed.
std::optional<std::string> SoxiComplaints(const std::string& path)
{
  if (std::system("command -v soxi >/dev/null 2>&1") != 0)
    return std::nullopt;
  FILE* soxi = popen(("soxi '" + path + "' 2>&1 >/dev/null").c_str(), "r");
  std::string complaints;
  for (int c; (c = std::fgetc(soxi)) != EOF;)
    complaints += static_cast<char>(c);
  return pclose(soxi) == 0 ? complaints : "soxi failed: " + complaints;
}

TEST_F(HostRender, NeverLosesAFileAndCreatesNoneOnFailure)
{
  WriteAudio("song.wav", Sine(2, 1000, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  const std::string song = ReadBytes("song.wav");
  WriteBytes("old.wav", "an older render");
  WriteBytes("bad.txt", "100 Bypass=maybe\n");
  fs::create_symlink("song.wav", mDir / "link.wav");
  fs::create_hard_link(mDir / "song.wav", mDir / "hard.wav");
  const std::map<std::string, std::string> before = Listing();

  const struct
  {
    std::vector<std::string> args;
    std::string stdinName;
    int exitCode;
    std::vector<std::string> created;  // files that must exist afterwards and did not before
    std::vector<std::string> replaced; // files that existed and must have changed
  } cases[] = {
    {{"song.wav"}, "", 2, {}, {}},
    {{"song.wav", "./song.wav"}, "", 2, {}, {}},
    {{"song.wav", "link.wav"}, "", 2, {}, {}},
    {{"song.wav", "hard.wav"}, "", 2, {}, {}},
    {{"song.wav", "out.wav", "--save-state", "song.wav"}, "", 2, {}, {}},
    {{"song.wav", "out.wav", "--automation", "bad.txt", "--save-state", "s.state"}, "", 1, {}, {}},
    {{"song.wav", "old.wav", "--save-state", "missing/s.state"}, "", 1, {}, {}},
    {{"song.wav", "missing/out.wav"}, "", 1, {}, {}},
    {{"song.wav", "old.wav", "--set", "Loudness=1"}, "", 2, {}, {}},
    {{"song.wav", "-"}, "", 2, {}, {}},
    {{"song.wav", "out.mp3"}, "", 2, {}, {}},
    {{"song.wav", "out.flac", "--format", "float32"}, "", 2, {}, {}},
    {{"song.wav", "old.wav", "--save-state", "s.state"}, "", 0, {"s.state"}, {"old.wav"}},
    {{"new.wav", "--rate", "8000"}, "", 0, {"new.wav"}, {}},
    {{"-", "piped.wav"}, "song.wav", 0, {"piped.wav"}, {}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const HostRun run = Host(c.args, c.stdinName.empty() ? "" : Path(c.stdinName));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    if (c.exitCode != 0)
    {
      EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
    std::map<std::string, std::string> after = Listing();
    for (const std::string& name : c.created)
      EXPECT_EQ(after.erase(name), 1u) << name;
    for (const std::string& name : c.replaced)
    {
      EXPECT_NE(after[name], before.at(name)) << name;
      after[name] = before.at(name);
    }
    EXPECT_EQ(after, before);
    for (const std::string& name : c.created)
      fs::remove(mDir / name);
    WriteBytes("old.wav", before.at("old.wav"));
  }
}

TEST_F(HostRender, InputsCutShortOrPipedRenderWhatArrivesAndSaySo)
{
  WriteAudio("song.wav", Sine(2, 1000, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  WriteBytes("cut.wav", CutShort(ReadBytes("song.wav"), 44 + 4 * 400));
  WriteBytes("huge.wav", HugeRF64());

  const HostRun cut = Host({"cut.wav", "cut-out.wav"});
  EXPECT_THAT(cut.errors, testing::HasSubstr("warning: cut.wav ended after 400 of its 1000 "
                                             "declared frames"));
  EXPECT_EQ(ReadAudio("cut-out.wav")[0].size(), 400u);

  // Sized from the data, not from the 2^40 bytes the header claims.
  EXPECT_EQ(Host({"-", "huge-out.wav"}, Path("huge.wav")).exitCode, 0);
  EXPECT_EQ(ReadAudio("huge-out.wav")[0].size(), 1000u);

  ASSERT_EQ(Host({"-", "piped.wav"}, Path("song.wav")).exitCode, 0);
  ASSERT_EQ(Host({"song.wav", "named.wav"}).exitCode, 0);
  EXPECT_EQ(ReadBytes("piped.wav"), ReadBytes("named.wav"));
}

TEST_F(HostRender, MemoryStaysFlatWhateverTheInputsLength)
{
  // Pass-through keeps the run short; the host's reading, buffering and writing are the same.
  WriteAudio("short.wav", Sine(2, 48000, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  WriteAudio("long.wav", Sine(2, 48000 * 150, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  const std::vector<std::string> common = {"--compensate", "--precision", "double", "--set", "Bypass=off"};
  auto args = [&common](const char* in, const char* out) {
    std::vector<std::string> all = {in, out};
    all.insert(all.end(), common.begin(), common.end());
    return all;
  };
  const HostRun brief = Host(args("short.wav", "short-out.wav"));
  const HostRun lengthy = Host(args("long.wav", "long-out.wav"));
  ASSERT_EQ(brief.exitCode, 0) << brief.errors;
  ASSERT_EQ(lengthy.exitCode, 0) << lengthy.errors;
  EXPECT_EQ(fs::file_size(mDir / "long-out.wav"), fs::file_size(mDir / "long.wav"));
  // Holding the 150 s in memory would take over 100 MB.
  EXPECT_LT(lengthy.peakKilobytes - brief.peakKilobytes, 4 * 1024)
    << brief.peakKilobytes << " kB against " << lengthy.peakKilobytes << " kB";
}

TEST_F(HostRender, TheSummaryTellsWhatHappenedToTheAudio)
{
  Channels withNaN = Sine(2, 4000, 0.5);
  withNaN[1][1000] = std::numeric_limits<double>::quiet_NaN();
  WriteAudio("nan.wav", withNaN, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  WriteAudio("loud.wav", Sine(1, 4000, 0.9), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  WriteBytes("switch.txt", "2048 Oversampling=on\n");

  const struct
  {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
    {{"nan.wav", "passed.wav", "--set", "Bypass=0"},
     {"the input holds 1 non-finite sample, the first at frame 1000 in channel 2",
      "the output holds 1 non-finite sample, the first at frame 1000 in channel 2"}},
    {{"nan.wav", "processed.wav"},
     {"the input holds 1 non-finite sample, the first at frame 1000 in channel 2"}},
    {{"loud.wav", "clipped.wav", "--set", "Output=12"},
     {"samples were clipped to full scale in pcm16 (peak before clipping 11.1 dBFS)"}},
    {{"loud.wav", "shifted.wav", "--compensate", "--automation", "switch.txt", "--quiet"},
     {"the latency changed to 96 samples in the call at frame 2048; only the first (32) was "
      "compensated, so from output frame 2016 on the output is late by 64 samples"}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const HostRun run = Host(c.args);
    for (const std::string& line : c.lines)
      EXPECT_THAT(run.errors, testing::HasSubstr(line));
    // Whatever the plug-in makes of the input, the exit code follows what was written.
    int nonFinite = 0;
    for (const auto& channel : ReadAudio(c.args[1]))
      for (double sample : channel)
        nonFinite += !std::isfinite(sample);
    EXPECT_EQ(run.exitCode, nonFinite > 0 ? 1 : 0) << run.errors;
    EXPECT_EQ(run.errors.find("the output holds") != std::string::npos, nonFinite > 0);
  }
  EXPECT_EQ(Host({"loud.wav", "quiet.wav", "--quiet"}).errors, "");
}

TEST_F(HostRender, EveryContainerCarriesTheSamplesThrough)
{
  const Channels input = Sine(2, 3000, 0.5);
  const struct
  {
    const char* name;
    int format;
  } cases[] = {
    {"in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24},   {"in.w64", SF_FORMAT_W64 | SF_FORMAT_FLOAT},
    {"in.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16}, {"in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    {"in.caf", SF_FORMAT_CAF | SF_FORMAT_DOUBLE},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    WriteAudio(c.name, input, c.format);
    const std::string out = std::string("out") + (std::strchr(c.name, '.'));
    const HostRun run = Host({c.name, out, "--set", "Bypass=off", "--precision", "double"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    SF_INFO info{};
    sf_close(sf_open(Path(out).c_str(), SFM_READ, &info));
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(ReadAudio(out), ReadAudio(c.name));
  }
}

TEST_F(HostRender, FloatWavsCarryTheStandardHeader)
{
  const struct
  {
    const char* format;
    int subtype;
    int channels;
  } cases[] = {{"float32", SF_FORMAT_FLOAT, 1},
               {"float32", SF_FORMAT_FLOAT, 2},
               {"float64", SF_FORMAT_DOUBLE, 1},
               {"float64", SF_FORMAT_DOUBLE, 2}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.channels));
    WriteAudio("in.wav", Sine(c.channels, 3000, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_24);
    const HostRun run = Host({"in.wav", "out.wav", "--set", "Bypass=off", "--precision", "double",
                              "--format", c.format});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::vector<Chunk> chunks = WavChunks(ReadBytes("out.wav"));
    ASSERT_GE(chunks.size(), 3u);
    const std::string& fmt = chunks[0].body;
    EXPECT_EQ(chunks[0].id, "fmt ");
    ASSERT_EQ(fmt.size(), 18u);
    EXPECT_EQ(Little(fmt, 0, 2), 3u); // IEEE float
    EXPECT_EQ(Little(fmt, 2, 2), static_cast<uint32_t>(c.channels));
    EXPECT_EQ(Little(fmt, 16, 2), 0u); // cbSize
    EXPECT_EQ(chunks[1].id, "fact");
    EXPECT_EQ(chunks.back().id, "data");

    SF_INFO info{};
    sf_close(sf_open(Path("out.wav").c_str(), SFM_READ, &info));
    EXPECT_EQ(info.format, SF_FORMAT_WAV | c.subtype);
    EXPECT_EQ(ReadAudio("out.wav"), ReadAudio("in.wav"));
    if (const std::optional<std::string> complaints = SoxiComplaints(Path("out.wav")))
    {
      EXPECT_EQ(*complaints, "");
    }
  }
}
} // namespace
