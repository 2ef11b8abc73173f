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
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "audio_files.h"

namespace
{
namespace fs = std::filesystem;

struct HostRun
{
  // Stays -1 when the tool ended by a signal instead of exiting, so such a run matches none of the
  // expected codes.
  int exitCode = -1;
  std::string errors;
  // Linux gives ru_maxrss in kilobytes.
  long peakKilobytes = 0;
};

// Standard input for a run: a file of the test's folder, opened as it is or sent through a pipe.
struct Stdin
{
  // An empty name stands for /dev/null. A piped run needs a name, because Host reads that file to
  // fill the pipe.
  const char* name = "";
  bool piped = false;
};

// A command the tool runs under, such as setpriv or prlimit.
using Wrapper = std::vector<std::string>;

// A file as the safety checks see it: mode, owner and group, then the bytes (or a link's target).
struct Entry
{
  // Mode in octal, then the numeric owner and group, as in "0640 65534:65534".
  std::string attributes;
  std::string content;
  // ExpectFilesAfter compares whole maps of entries, which needs this operator.
  bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. The cut at 40 bytes
// keeps a mismatch from printing a whole audio file.
void PrintTo(const Entry& entry, std::ostream* os)
{
  *os << entry.attributes << " " << testing::PrintToString(entry.content.substr(0, 40));
}

// One run of the tool and what the folder must hold afterwards.
struct FileCase
{
  std::vector<std::string> args;
  int exitCode;
  // ExpectFilesAfter removes these once the case is checked, so the next case starts without them.
  std::vector<std::string> created;  // files that must exist afterwards and did not before
  // Each name must already be in the folder before the first case, since its old bytes are looked
  // up with at() and written back afterwards.
  std::vector<std::string> replaced; // files whose bytes must have changed, and nothing else
  // The default is a substring of any text, so a case without a message checks just the exit code
  // and the single line.
  const char* message = "";          // part of the line of a refusal
  Stdin input = {};
  Wrapper wrapper = {};
};

// Cases run the real executable as a child process, and the fixture judges it from outside: by
// exit code, stderr and the folder's listing before and after.
class HostRender : public FolderTest
{
protected:
  void WriteAudio(const std::string& name, const Channels& channels, int format) const
  {
    WriteAudioFile(Path(name), channels, format);
  }

  Channels ReadAudio(const std::string& name) const { return ReadAudioFile(Path(name)).channels; }

  // Opening for output truncates the file in place, so an existing file keeps its mode, owner and
  // hard links while its bytes change. ExpectFilesAfter relies on this to restore replaced files.
  void WriteBytes(const std::string& name, const std::string& bytes) const
  {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  // A file that cannot be opened reads as an empty string, so a caller that must tell missing from
  // empty has to check for existence itself.
  std::string ReadBytes(const std::string& name) const
  {
    std::ifstream file(Path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  // The tool itself, run in the test's folder under the wrapper, with stdin as given (else
  // /dev/null).
  HostRun Host(const std::vector<std::string>& args, const Stdin& input = {},
               const Wrapper& wrapper = {}) const
  {
    // The wrapper's words come first, so the command reads for example "prlimit --fsize=2000
    // <tool> render song.wav old.wav".
    std::vector<std::string> all = wrapper;
    all.push_back(ORVANTE_HOST_PATH);
    all.push_back("render");
    all.insert(all.end(), args.begin(), args.end());
    // The pointers refer to the strings inside all, so that vector must not change between here
    // and the spawn. The list ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    for (std::string& arg : all)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The file for stderr lies beside the test's folder, not in it; otherwise it could turn up in
    // the listings that must stay unchanged.
    const std::string errors = (mDir.parent_path() / (mDir.filename().string() + ".err")).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Spawn actions run in the order they are added, so the child is already in the test's folder
    // for the later ones, and relative names in the arguments resolve there.
    posix_spawn_file_actions_addchdir_np(&actions, mDir.c_str());
    int pipeEnds[2] = {-1, -1};
    if (input.piped)
    {
      EXPECT_EQ(pipe(pipeEnds), 0);
      // The child keeps the read end as its stdin and closes both original descriptors. If it kept
      // the write end open, its own read would never reach the end of the input.
      posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
      posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
      posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    else
      posix_spawn_file_actions_addopen(&actions, 0,
                                       *input.name ? Path(input.name).c_str() : "/dev/null",
                                       O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Under a file size limit a write fails, as on a full disk, instead of ending the tool.
    std::signal(SIGXFSZ, SIG_IGN);
    pid_t pid = 0;
    HostRun run;
    // The p variant searches PATH, which lets a wrapper be given by its bare name, such as
    // setpriv.
    EXPECT_EQ(posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    if (input.piped)
    {
      // A tool that refuses the input stops reading it; the rest of the bytes go nowhere.
      std::signal(SIGPIPE, SIG_IGN);
      // With the parent's read end closed, a write to a tool that has already gone fails with
      // EPIPE; while this end stayed open, a full pipe would block the test for good.
      close(pipeEnds[0]);
      // The tool must already be running here, because input larger than the pipe's buffer goes
      // through only as the tool reads it. Its stderr goes to a file, so it cannot stall on
      // messages in the meantime.
      const std::string bytes = ReadBytes(input.name);
      (void)!write(pipeEnds[1], bytes.data(), bytes.size());
      // Closing the last write end is what gives the tool the end of its input; waiting for the
      // tool before this could hang.
      close(pipeEnds[1]);
    }
    int status = 0;
    rusage usage{};
    // This collects the usage of the one child named by pid, where getrusage with RUSAGE_CHILDREN
    // would report the largest of all the runs so far.
    wait4(pid, &status, 0, &usage);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    std::ifstream file(errors);
    std::stringstream text;
    text << file.rdbuf();
    run.errors = text.str();
    // Read first and removed afterwards, so that nothing is left beside the test's folder.
    fs::remove(errors);
    return run;
  }

  // The folder's own entries by name, without going into subfolders. Hidden files are included, so
  // a temporary file left behind shows up as a difference.
  std::map<std::string, Entry> Listing() const
  {
    std::map<std::string, Entry> files;
    for (const auto& entry : fs::directory_iterator(mDir))
    {
      struct stat status{};
      // Unlike stat, lstat describes a link itself, so a link replaced by a regular file is
      // noticed even when the bytes behind both are equal.
      lstat(entry.path().c_str(), &status);
      char attributes[64];
      // The mask drops the file type and keeps the permission, set-id and sticky bits.
      std::snprintf(attributes, sizeof attributes, "%04o %u:%u", status.st_mode & 07777,
                    status.st_uid, status.st_gid);
      files[entry.path().filename().string()] = {
        attributes, entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                                       : ReadBytes(entry.path().filename().string())};
    }
    return files;
  }

  // Runs every case on the folder as it is now, restoring it between them: a case changes only
  // the files it names, and a refusal says what was wrong in one line of the tool's own words.
  void ExpectFilesAfter(const std::vector<FileCase>& cases)
  {
    // Taken once for all cases: a case that is not fully undone makes the following ones fail as
    // well.
    const std::map<std::string, Entry> before = Listing();
    for (const FileCase& c : cases)
    {
      SCOPED_TRACE(testing::PrintToString(c.wrapper) + testing::PrintToString(c.args));
      const HostRun run = Host(c.args, c.input, c.wrapper);
      EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
      // A success may print as many lines as it likes; the one-line rule holds for refusals.
      if (c.exitCode != 0)
      {
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_THAT(run.errors, testing::HasSubstr(c.message));
        // Without its first letter the pattern catches both "Error :" and "error :", the style of
        // libsndfile's own messages.
        EXPECT_THAT(run.errors, testing::Not(testing::HasSubstr("rror :")));
      }
      std::map<std::string, Entry> after = Listing();
      // Erasing returns 1 just when the file is there, and it takes the new file out of the
      // comparison with the old listing.
      for (const std::string& name : c.created)
        EXPECT_EQ(after.erase(name), 1u) << name;
      for (const std::string& name : c.replaced)
      {
        // Once the new bytes are known to differ, the old ones are put into the entry, so the
        // comparison below still checks that the mode, owner and group survived the replacement.
        EXPECT_NE(after[name].content, before.at(name).content) << name;
        after[name].content = before.at(name).content;
      }
      // What remains must equal the old listing, which covers inputs, links, the targets of
      // refused renders and stray files at once.
      EXPECT_EQ(after, before);
      for (const std::string& name : c.created)
        fs::remove(mDir / name);
      // Written through the existing file, so its attributes stay as they were for the next case.
      for (const std::string& name : c.replaced)
        WriteBytes(name, before.at(name).content);
    }
  }
};

// Channel c advances 0.01 * (c + 1) radians per frame, so the second channel has twice the
// frequency of the first and swapped channels would show. Zero frames give channels that exist but
// are empty.
Channels Sine(int nChannels, size_t frames, double amplitude)
{
  Channels channels(nChannels, std::vector<double>(frames));
  for (int c = 0; c < nChannels; ++c)
    for (size_t i = 0; i < frames; ++i)
      channels[c][i] = amplitude * std::sin(0.01 * (c + 1) * static_cast<double>(i));
  return channels;
}

// An RF64 header that declares 2^40 data bytes, followed by a few frames.
std::string HugeRF64()
{
  std::string bytes;
  // Appends the lowest byte first: put(16, 4) gives the bytes 10 00 00 00 in hexadecimal.
  const auto put = [&bytes](uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
      bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const uint64_t declared = uint64_t(1) << 40;
  bytes += "RF64";
  // In RF64 this value means that the real 64-bit size is in the ds64 chunk; the data chunk's size
  // below uses it in the same way.
  put(0xFFFFFFFF, 4);
  bytes += "WAVEds64";
  // The ds64 body is three 8-byte sizes and a 4-byte table length: 3 * 8 + 4 = 28.
  put(28, 4);
  put(declared + 36, 8);
  put(declared, 8);
  // The frame count: 2^40 bytes at 4 bytes a frame make 274877906944, the number the tool's
  // warning must quote.
  put(declared / 4, 8);
  put(0, 4);
  bytes += "fmt ";
  put(16, 4);
  put(1, 2);     // PCM
  put(2, 2);     // channels
  put(48000, 4); // rate
  // Bytes per second: the rate times 4, for two channels of two bytes each.
  put(48000 * 4, 4);
  put(4, 2);
  put(16, 2);
  bytes += "data";
  put(0xFFFFFFFF, 4);
  // 4000 bytes are 1000 frames, so the file is tiny although its header declares a terabyte.
  bytes += std::string(4 * 1000, '\x10');
  return bytes;
}

// Reads an unsigned number of up to four bytes, starting with the highest: the bytes 12 00 in
// hexadecimal give 0, then 0 << 8 | 0x12 = 18. The caller makes sure that at + size lies within
// the bytes.
uint32_t Little(const std::string& bytes, size_t at, int size)
{
  uint32_t value = 0;
  // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set all
  // the higher bits.
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct Chunk
{
  std::string id;
  // Without the 8-byte header and without the pad byte that follows an odd size.
  std::string body;
};

// A WAV's chunks in order; empty unless they fill exactly the size its RIFF header gives.
std::vector<Chunk> WavChunks(const std::string& bytes)
{
  // The size in the RIFF header leaves out the identifier and the size field itself, hence the
  // file's length minus 8. The length test comes first, so the later reads stay inside the string.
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
    // Chunks start at even offsets: a body of 5 bytes takes 8 + 5 + 1 = 14 bytes in the file.
    at += 8 + size + (size & 1);
  }
  // Leftover bytes too few for a chunk header, or a missing pad byte after an odd last chunk,
  // leave at different from the length, and the file counts as malformed.
  return at == bytes.size() ? chunks : std::vector<Chunk>{};
}

// What soxi says on stderr about a file, or nothing when soxi is not installed.
std::optional<std::string> SoxiComplaints(const std::string& path)
{
  if (std::system("command -v soxi >/dev/null 2>&1") != 0)
    return std::nullopt;
  // The order of the redirections matters: stderr is joined to the pipe first, then stdout alone
  // is sent to /dev/null, so just the complaints are read.
  FILE* soxi = popen(("soxi '" + path + "' 2>&1 >/dev/null").c_str(), "r");
  std::string complaints;
  // The character is kept as an int, because EOF must differ from all 256 byte values.
  for (int c; (c = std::fgetc(soxi)) != EOF;)
    complaints += static_cast<char>(c);
  // A failing soxi counts as a complaint even when it printed nothing, so the caller's comparison
  // with an empty string cannot pass by accident.
  return pclose(soxi) == 0 ? complaints : "soxi failed: " + complaints;
}

TEST_F(HostRender, NeverLosesAFileAndCreatesNoneOnFailure)
{
  WriteAudio("song.wav", Sine(2, 1000, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  WriteAudio("take.caf", Sine(2, 1000, 0.5), SF_FORMAT_CAF | SF_FORMAT_PCM_16);
  WriteAudio("take.flac", Sine(2, 1000, 0.5), SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
  WriteAudio("empty.wav", Sine(2, 0, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // A name that looks like an option, which the tool can take as a file just after "--".
  WriteBytes("-take.wav", ReadBytes("song.wav"));
  WriteBytes("huge.rf64", HugeRF64());
  WriteBytes("old.wav", "an older render");
  // What the user set on the file: a replaced file keeps it (another owner only where root).
  fs::permissions(mDir / "old.wav", fs::perms(0640));
  (void)!chown(Path("old.wav").c_str(), 65534, 65534);
  // Rendering to alias.wav must change old.wav and leave the link a link: the case below lists
  // old.wav as replaced, and the listing still has to show alias.wav pointing to it.
  fs::create_symlink("old.wav", mDir / "alias.wav");
  WriteBytes("bad.txt", "100 Bypass=maybe\n");
  fs::create_symlink("song.wav", mDir / "link.wav");
  // A hard link shares no path with song.wav, so comparing names, even with links resolved, does
  // not reveal that both are one file.
  fs::create_hard_link(mDir / "song.wav", mDir / "hard.wav");
  fs::create_directory(mDir / "dir.wav");

  // Refusals come first, then renders that succeed. Code 2 is expected where the request itself is
  // unusable, such as the output being the input or a folder, and code 1 where reading or writing
  // the named files fails. The size limit of 2000 bytes stops a 1000-frame stereo float64 render,
  // which needs 16000 bytes for its samples alone, after writing has begun, and old.wav must
  // survive that.
  ExpectFilesAfter({
    {{"song.wav"}, 2, {}, {}},
    {{"song.wav", "./song.wav"}, 2, {}, {}},
    {{"song.wav", "link.wav"}, 2, {}, {}},
    {{"song.wav", "hard.wav"}, 2, {}, {}},
    {{"song.wav", "out.wav", "--save-state", "song.wav"}, 2, {}, {}},
    {{"song.wav", "new.wav", "--save-state", "./new.wav"}, 2, {}, {}, "the same file"},
    {{"song.wav", "alias.wav", "--save-state", "dir.wav/../old.wav"}, 2, {}, {}, "the same file"},
    {{"song.wav", "dir.wav"}, 2, {}, {}, "'dir.wav' is a folder"},
    {{"song.wav", "out.wav", "--save-state", "dir.wav"}, 2, {}, {}, "'dir.wav' is a folder"},
    {{"song.wav", "out.wav", "--automation", "bad.txt", "--save-state", "s.state"}, 1, {}, {}},
    {{"song.wav", "old.wav", "--save-state", "missing/s.state"}, 1, {}, {}},
    {{"song.wav", "missing/out.wav"}, 1, {}, {}, "No such file or directory"},
    {{"song.wav", "old.wav", "--set", "Loudness=1"}, 2, {}, {}},
    {{"song.wav", "-"}, 2, {}, {}},
    {{"song.wav", "out.mp3"}, 2, {}, {}},
    {{"song.wav", "out.flac", "--format", "float32"}, 2, {}, {}},
    {{"-", "old.wav"}, 1, {}, {}, "standard input holds CAF", {"take.caf", true}},
    {{"-", "old.wav"}, 1, {}, {}, "standard input holds FLAC", {"take.flac", true}},
    {{"huge.rf64", "old.aif"}, 1, {}, {}, "more than the 4 GiB that AIFF can"},
    {{"song.wav", "old.wav", "--format", "float64"}, 1, {}, {}, "File too large", {},
     {"prlimit", "--fsize=2000"}},
    {{"song.wav", "old.wav", "--save-state", "s.state"}, 0, {"s.state"}, {"old.wav"}},
    {{"song.wav", "alias.wav"}, 0, {}, {"old.wav"}},
    {{"empty.wav", "empty.flac"}, 0, {"empty.flac"}, {}},
    {{"--", "-take.wav", "dash.wav"}, 0, {"dash.wav"}, {}},
    {{"new.wav", "--rate", "8000"}, 0, {"new.wav"}, {}},
    {{"-", "piped.wav"}, 0, {"piped.wav"}, {}, "", {"song.wav", true}},
  });
}

// As a user who may not write everything in the folder: run as nobody, through setpriv.
TEST_F(HostRender, NeverReplacesWhatTheUserMayNotWrite)
{
  // Just root may switch to another user, so elsewhere the test is skipped instead of failing.
  if (geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "running the tool as another user takes root and util-linux's setpriv";
  WriteAudio("song.wav", Sine(2, 1000, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  WriteBytes("prot.wav", "a write-protected render");
  fs::permissions(mDir / "prot.wav", fs::perms(0444));
  fs::create_directory(mDir / "locked");
  fs::permissions(mDir / "locked", fs::perms(0555));
  // Anyone may now create and rename files here, so the folder's own rights would let nobody put a
  // new file in place of prot.wav. The refusal has to come from looking at the file's own mode.
  fs::permissions(mDir, fs::perms(0777));
  // The supplementary groups are cleared too, since one of root's groups could otherwise still
  // grant access.
  const Wrapper nobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};

  // The last case proves that nobody can render into this folder at all, so the two refusals above
  // it come from the protected file and the locked folder.
  ExpectFilesAfter({
    {{"song.wav", "prot.wav"}, 1, {}, {}, "cannot write 'prot.wav': Permission denied", {}, nobody},
    {{"song.wav", "locked/out.wav"}, 1, {}, {}, "cannot write in the folder 'locked'", {}, nobody},
    {{"song.wav", "out.wav"}, 0, {"out.wav"}, {}, "", {}, nobody},
  });
}

// The frames libsndfile reads from a file, to its end.
int64_t FramesThere(const std::string& path)
{
  // libsndfile wants the format field to be zero when it opens a file for reading.
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file)
    return -1;
  std::vector<double> buffer(4096 * static_cast<size_t>(info.channels));
  int64_t frames = 0;
  // Counts by reading to the end instead of trusting info.frames, which may come from a header
  // that promises more than the file holds. A file that cannot be opened gives -1.
  for (sf_count_t got; (got = sf_readf_double(file, buffer.data(), 4096)) > 0;)
    frames += got;
  sf_close(file);
  return frames;
}

// Each case writes a whole file, cuts bytes off its end and renders the rest. The expected frame
// count comes from libsndfile reading the same cut file, not from arithmetic on each format.
TEST_F(HostRender, InputsCutShortRenderWhatIsThereAndSaySo)
{
  const struct
  {
    const char* name;
    int format;
    int frames;
    size_t cutBytes; // taken off the end
    bool piped;
    // When this is set the run must exit with 1 and leave no output; when it is null the render
    // must succeed with a warning.
    const char* failure; // where libsndfile cannot read what is left
  } cases[] = {
    {"in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4000, 1001, false, nullptr},
    {"header-only.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4000, 4000 * 4, false, nullptr},
    {"piped.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 4000, 1001, true, nullptr},
    {"in.w64", SF_FORMAT_W64 | SF_FORMAT_FLOAT, 4000, 1001, false, nullptr},
    {"in.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 4000, 1001, false, nullptr},
    {"in.aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 4000, 1001, false, nullptr},
    {"in.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 4000, 1001, false, nullptr},
    {"half.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 4000, 8000, false,
     "cannot read 'half.caf': it ends before the 4000 frames its header declares"},
    // libsndfile reads the FLAC frames that are there, then reports a lost sync.
    {"in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 40000, 20000, false,
     "of its 40000 declared frames: it is cut short or damaged"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    WriteAudio("whole", FineNoise(2, c.frames), c.format);
    const std::string whole = ReadBytes("whole");
    // An odd cut such as 1001 ends inside a frame. At 4 bytes a frame, 16000 bytes of samples
    // become 14999, which is 3749 whole frames and 3 bytes over.
    WriteBytes(c.name, whole.substr(0, whole.size() - c.cutBytes));
    const std::string out = std::string("out-") + c.name + ".wav";
    const HostRun run = c.piped ? Host({"-", out}, {c.name, true}) : Host({c.name, out});
    if (c.failure)
    {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_THAT(run.errors, testing::HasSubstr(c.failure));
      EXPECT_FALSE(fs::exists(mDir / out));
      continue;
    }
    const int64_t there = FramesThere(Path(c.name));
    // Makes sure that the cut removed frames; otherwise the warning looked for below would have no
    // reason to appear.
    ASSERT_LT(there, c.frames);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // A piped input has no file name, so the message has to call it standard input.
    const std::string name = c.piped ? "standard input" : c.name;
    EXPECT_THAT(run.errors, testing::HasSubstr("warning: " + name + " ended after " +
                                               std::to_string(there) + " of its " +
                                               std::to_string(c.frames) + " declared frames"));
    // The output is neither padded to the declared length nor shortened further.
    EXPECT_EQ(FramesThere(Path(out)), there);
  }

  // An RF64 header that declares 2^40 bytes of data: an RF64 output is planned, and a plain WAV
  // written for the few frames there.
  WriteBytes("huge.wav", HugeRF64());
  const HostRun huge = Host({"huge.wav", "huge-out.wav"});
  EXPECT_THAT(huge.errors, testing::HasSubstr("ended after 1000 of its 274877906944 declared"));
  EXPECT_THAT(huge.errors, testing::HasSubstr("written as pcm16 WAV (RF64 beyond 4 GiB)"));
  // An RF64 file would start with "RF64"; the plain identifier shows that the container was
  // settled by the frames written, not by those declared.
  EXPECT_EQ(ReadBytes("huge-out.wav").substr(0, 4), "RIFF");
  EXPECT_EQ(ReadAudio("huge-out.wav")[0].size(), 1000u);

  WriteAudio("song.wav", Sine(2, 1000, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // The same audio by pipe and by name must give identical bytes, so nothing in the output may
  // depend on how the input arrived.
  ASSERT_EQ(Host({"-", "piped.wav"}, {"song.wav", true}).exitCode, 0);
  ASSERT_EQ(Host({"song.wav", "named.wav"}).exitCode, 0);
  EXPECT_EQ(ReadBytes("piped.wav"), ReadBytes("named.wav"));
}

// Ctrl-C while the progress line shows on a terminal: the tool ends by the signal, erases the
// line and removes its hidden file.
TEST_F(HostRender, AnInterruptLeavesTheTerminalAndTheFolderAsTheyWere)
{
  // The test holds the controlling side of a pseudo-terminal and the tool gets the other as
  // stderr, so the tool finds a real terminal there. O_NOCTTY keeps it from becoming the test's
  // controlling terminal.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  // ptsname returns a pointer to static storage, so the name is copied at once.
  const std::string side = ptsname(terminal);
  // Block by block at a high rate, so that the render lasts seconds.
  std::vector<std::string> all = {ORVANTE_HOST_PATH, "render",   "slow.wav", "--rate",
                                  "384000",          "--block",  "1",        "--set",
                                  "Oversampling=on"};
  std::vector<char*> argv;
  for (std::string& arg : all)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, mDir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Unlike in Host, stderr is the terminal here, so the text is collected through readSome instead
  // of from a file.
  posix_spawn_file_actions_addopen(&actions, 2, side.c_str(), O_RDWR | O_NOCTTY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  std::string shown;
  // Adds one batch of what the terminal shows. It returns false when nothing comes within the
  // given time or when the read fails, as it does on Linux once the last user of the other side
  // has gone.
  const auto readSome = [&](int milliseconds) {
    pollfd ready{terminal, POLLIN, 0};
    char bytes[256];
    if (poll(&ready, 1, milliseconds) <= 0)
      return false;
    const ssize_t got = read(terminal, bytes, sizeof bytes);
    if (got > 0)
      shown.append(bytes, static_cast<size_t>(got));
    return got > 0;
  };
  // Waits at most 600 * 100 ms, one minute, and stops as soon as the progress line is seen. Text
  // arriving early makes a round shorter.
  for (int wait = 0; wait < 600 && shown.find("real time") == std::string::npos; ++wait)
    readSome(100);
  // Without this the signal could arrive before the progress line exists, and its removal would
  // not be tested.
  ASSERT_THAT(shown, testing::HasSubstr("real time"));
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  // The process has ended, but its last output may still sit in the terminal's buffer, and the
  // erasing sequence is part of it.
  while (readSome(100))
    ;
  close(terminal);
  // Ending by the signal itself, not with an exit code, lets a calling shell see that the run was
  // interrupted.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
  // A carriage return and the sequence that erases to the end of the line; nothing may be printed
  // after them.
  EXPECT_THAT(shown, testing::EndsWith("\r\033[K"));
  // Neither slow.wav nor a temporary file may remain. The folder was empty at the start, as this
  // run takes no input file.
  EXPECT_TRUE(fs::is_empty(mDir));
}

TEST_F(HostRender, MemoryStaysFlatWhateverTheInputsLength)
{
  // Pass-through keeps the run short; the host's reading, buffering and writing are the same.
  WriteAudio("short.wav", Sine(2, 48000, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // 150 seconds at 48000 frames each are 7200000 frames, 28.8 MB as 16-bit stereo and 115.2 MB as
  // doubles.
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
  // Both files are 16-bit stereo WAVs, so equal sizes show that the long render was written to its
  // end and that compensating the latency did not change the length.
  EXPECT_EQ(fs::file_size(mDir / "long-out.wav"), fs::file_size(mDir / "long.wav"));
  // Holding the 150 s in memory would take over 100 MB.
  EXPECT_LT(lengthy.peakKilobytes - brief.peakKilobytes, 4 * 1024)
    << brief.peakKilobytes << " kB against " << lengthy.peakKilobytes << " kB";
}

TEST_F(HostRender, TheSummaryTellsWhatHappenedToTheAudio)
{
  Channels withNaN = Sine(2, 4000, 0.5);
  // Index 1 is the second channel, which the messages count from 1 as "channel 2", while frames
  // are counted from 0.
  withNaN[1][1000] = std::numeric_limits<double>::quiet_NaN();
  WriteAudio("nan.wav", withNaN, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  WriteAudio("loud.wav", Sine(1, 4000, 0.9), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  WriteBytes("switch.txt", "2048 Oversampling=on\n");
  // Within float range before the plug-in, beyond it after +24 dB in double precision.
  Channels nearMax = Sine(1, 4000, 0.5);
  // A gain of 24 dB is a factor of about 15.8, so this sample becomes about 1.6e39, above the
  // largest float of about 3.4e38.
  nearMax[0][1000] = 1e38;
  WriteAudio("near-max.wav", nearMax, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  Channels beyondFloat = Sine(1, 4000, 0.5);
  // Already above the float range, so the file has to hold doubles for the value to reach the tool
  // intact.
  beyondFloat[0][1000] = 1e39;
  WriteAudio("beyond.wav", beyondFloat, SF_FORMAT_WAV | SF_FORMAT_DOUBLE);
  ASSERT_EQ(Host({"loud.wav", "state.wav", "--save-state", "full.state", "--quiet"}).exitCode, 0);
  // 100 bytes are the 12 bytes of editor fields and 11 parameters of 8 bytes each, so the message
  // must name parameters 1 to 11.
  WriteBytes("short.state", ReadBytes("full.state").substr(0, 100));

  // Two of the expected lines can be worked out. A peak of 0.9 is -0.9 dBFS, and 12 dB more make
  // 11.1. The switch to a latency of 96 comes at input frame 2048 while 32 frames are compensated,
  // so the output is late from frame 2048 - 32 = 2016 on, by 96 - 32 = 64 samples.
  const struct
  {
    std::vector<std::string> args;
    // Each must appear somewhere in stderr, and other text is allowed around it. An empty list
    // leaves just the checks that follow from the samples written.
    std::vector<std::string> lines;
  } cases[] = {
    {{"nan.wav", "passed.wav", "--set", "Bypass=0"},
     {"the input holds 1 non-finite sample, the first at frame 1000 in channel 2",
      "the output holds 1 non-finite sample, the first at frame 1000 in channel 2"}},
    {{"nan.wav", "processed.wav"},
     {"the input holds 1 non-finite sample, the first at frame 1000 in channel 2"}},
    {{"loud.wav", "clipped.wav", "--set", "Output=12"},
     {"samples were clipped to full scale in pcm16 (peak before clipping 11.1 dBFS)"}},
    {{"near-max.wav", "boosted.wav", "--set", "Output=24", "--precision", "double"}, {}},
    // The host's bypass hands the doubles on unchanged; float32 holds them as infinities.
    {{"beyond.wav", "narrowed.wav", "--set", "MasterBypassID=on", "--precision", "double",
      "--format", "float32"},
     {"the output holds 1 non-finite sample, the first at frame 1000 in channel 1 in float32"}},
    {{"loud.wav", "loaded.wav", "--state", "short.state", "--quiet"},
     {"applied the editor fields and parameters 1 to 11 (\"Low Frequency\" to \"High Gain\")"}},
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
    // The second argument is the output file in each of these cases.
    for (const auto& channel : ReadAudio(c.args[1]))
      for (double sample : channel)
        nonFinite += !std::isfinite(sample);
    // Samples that are not finite make the exit code 1 although the file is written, so a script
    // notices them without reading the messages.
    EXPECT_EQ(run.exitCode, nonFinite > 0 ? 1 : 0) << run.errors;
    // Checked both ways: the message must be there when such samples were written and absent when
    // none were.
    EXPECT_EQ(run.errors.find("the output holds") != std::string::npos, nonFinite > 0);
  }
  // With nothing to warn about, --quiet leaves stderr completely empty.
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
    {"in.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16}, {"in.aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
    {"in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24}, {"in.caf", SF_FORMAT_CAF | SF_FORMAT_DOUBLE},
    // Encodings kept from the input where the container holds them.
    {"mu.wav", SF_FORMAT_WAV | SF_FORMAT_ULAW},     {"a.caf", SF_FORMAT_CAF | SF_FORMAT_ALAW},
    {"mu.aifc", SF_FORMAT_AIFF | SF_FORMAT_ULAW},   {"u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
    {"s8.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8}, {"s8.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_S8},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    WriteAudio(c.name, input, c.format);
    const std::string out = std::string("out-") + c.name;
    // No --format is given, so the encoding must follow from the input. Double precision matters
    // for the CAF case, whose 64-bit samples would be rounded by a pass through float.
    const HostRun run = Host({c.name, out, "--set", "Bypass=off", "--precision", "double"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    SF_INFO info{};
    sf_close(sf_open(Path(out).c_str(), SFM_READ, &info));
    // The format value joins container and encoding, so one comparison covers both.
    EXPECT_EQ(info.format, c.format);
    // Compared with what the input file holds, not with the sine itself, because writing to 8 bits
    // or mu-law has already rounded it.
    EXPECT_EQ(ReadAudio(out), ReadAudio(c.name));
    // libsndfile uses SF_FORMAT_AIFF for AIFF and AIFC alike, so the format check above cannot
    // tell them apart; the form type at byte 8 can.
    if (std::strstr(c.name, ".aifc"))
    {
      EXPECT_EQ(ReadBytes(out).substr(8, 4), "AIFC");
    }
  }
}

// An AIFF's chunks after its FORM header: identifiers and sizes, in order.
std::vector<std::pair<std::string, uint32_t>> AiffChunks(const std::string& bytes)
{
  std::vector<std::pair<std::string, uint32_t>> chunks;
  // The first 12 bytes are "FORM", its size and the form type. The loop needs 8 bytes for a chunk
  // header, so a shorter tail is ignored.
  for (size_t at = 12; at + 8 <= bytes.size();)
  {
    // AIFF stores the highest byte first. It is widened to unsigned 32 bits before the shift by
    // 24, which could otherwise run into the sign bit of an int.
    const uint32_t size = static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 4])) << 24 |
                          static_cast<unsigned char>(bytes[at + 5]) << 16 |
                          static_cast<unsigned char>(bytes[at + 6]) << 8 |
                          static_cast<unsigned char>(bytes[at + 7]);
    chunks.emplace_back(bytes.substr(at, 4), size);
    // As in a WAV, a pad byte follows an odd size and is not counted in it.
    at += 8 + size + (size & 1);
  }
  return chunks;
}

TEST_F(HostRender, AnEmptyInputGivesAValidFileOfEveryContainer)
{
  WriteAudio("empty.wav", Sine(2, 0, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // Looked up once; without the flac tool the FLAC files are still opened and read by libsndfile.
  const bool flacThere = std::system("command -v flac >/dev/null 2>&1") == 0;
  for (const char* out : {"e.wav", "e.w64", "e.aif", "e.aifc", "e.flac", "e.caf"})
    for (const char* format : {"pcm16", "float32"})
    {
      SCOPED_TRACE(std::string(out) + " " + format);
      const std::string name = std::string(format) + "-" + out;
      const HostRun run = Host({"empty.wav", name, "--format", format, "--quiet"});
      // Code 2 is the refusal of a format and container that do not go together, such as float32
      // in FLAC.
      if (run.exitCode == 2) // a format the container does not hold
        continue;
      ASSERT_EQ(run.exitCode, 0) << run.errors;
      SF_INFO info{};
      SNDFILE* file = sf_open(Path(name).c_str(), SFM_READ, &info);
      ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
      // Room for one stereo frame, as the empty input has two channels. The read must deliver
      // none.
      double frame[2];
      EXPECT_EQ(sf_readf_double(file, frame, 1), 0);
      sf_close(file);
      // This matches .aif and .aifc alike.
      if (std::strstr(out, ".aif"))
      {
        // One sound data chunk, with its offset and block size and no samples.
        const auto chunks = AiffChunks(ReadBytes(name));
        ASSERT_FALSE(chunks.empty());
        // The 8 bytes are the 4-byte offset and the 4-byte block size; a single sample would make
        // the chunk larger.
        EXPECT_EQ(chunks.back(), std::make_pair(std::string("SSND"), 8u));
        EXPECT_EQ(std::count_if(chunks.begin(), chunks.end(),
                                [](const auto& chunk) { return chunk.first == "SSND"; }),
                  1);
      }
      if (std::strstr(out, ".flac") && flacThere)
      {
        // The flac tool decodes the whole file and exits with 0 when it finds no error, a check
        // that does not depend on libsndfile.
        const std::string test = "flac --test --silent '" + Path(name) + "' 2>/dev/null";
        EXPECT_EQ(std::system(test.c_str()), 0);
      }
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
    // 24-bit samples fit a float's 24-bit significand exactly, so the float32 cases can be
    // compared without a tolerance below.
    WriteAudio("in.wav", Sine(c.channels, 3000, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_24);
    const HostRun run = Host({"in.wav", "out.wav", "--set", "Bypass=off", "--precision", "double",
                              "--format", c.format});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::vector<Chunk> chunks = WavChunks(ReadBytes("out.wav"));
    // WavChunks gives an empty list when the sizes in the file do not add up, so this also checks
    // the layout as a whole and guards the indexing that follows.
    ASSERT_GE(chunks.size(), 3u);
    const std::string& fmt = chunks[0].body;
    EXPECT_EQ(chunks[0].id, "fmt ");
    // The 16 bytes of the plain PCM form and a 2-byte extension size, which must be there for a
    // non-PCM format even when it is 0.
    ASSERT_EQ(fmt.size(), 18u);
    EXPECT_EQ(Little(fmt, 0, 2), 3u); // IEEE float
    EXPECT_EQ(Little(fmt, 2, 2), static_cast<uint32_t>(c.channels));
    EXPECT_EQ(Little(fmt, 16, 2), 0u); // cbSize
    EXPECT_EQ(chunks[1].id, "fact");
    // The data chunk has to be last, but other chunks may stand between "fact" and it.
    EXPECT_EQ(chunks.back().id, "data");

    SF_INFO info{};
    sf_close(sf_open(Path("out.wav").c_str(), SFM_READ, &info));
    EXPECT_EQ(info.format, SF_FORMAT_WAV | c.subtype);
    EXPECT_EQ(ReadAudio("out.wav"), ReadAudio("in.wav"));
    // Without soxi there is no value and the check is left out; an empty string means that soxi
    // read the header without a warning.
    if (const std::optional<std::string> complaints = SoxiComplaints(Path("out.wav")))
    {
      EXPECT_EQ(*complaints, "");
    }
  }
}
} // namespace
