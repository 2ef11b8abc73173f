/*
 * Reads and writes audio through libsndfile and decides which sample format a container gets. A
 * reader opens a path or standard input, notes the length the file declares and hands out
 * interleaved frames, using that length to word errors about cut files. A writer must be opened,
 * then written to, then closed: it interleaves and limits each block, counts its bytes against the
 * 32-bit size limit and completes the header on closing. The descriptor given to a writer stays
 * the caller's, while a reader closes its own unless it is standard input.
 */
#include "AudioFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

#include "DeclaredLength.h"
#include "FloatWavHeader.h"
#include "Paths.h"

namespace
{
// Room for the header in front of the audio, in a file whose sizes count 32 bits.
constexpr uint64_t kMaxSmallDataBytes = 0xFFFFFFFFull - 1024;

// Subtype 0 takes the first entry of that name; a nonzero one tells apart entries that share a
// name, as the signed and unsigned pcm8 do.
const SampleFormat& Named(const char* name, int subtype = 0)
{
  for (const SampleFormat& format : kSampleFormats)
    if (std::strcmp(format.name, name) == 0 && (subtype == 0 || format.subtype == subtype))
      return format;
  // An unknown name ends up here without any error, so a misspelt one yields the table's first
  // format.
  return kSampleFormats[0];
}

// What libsndfile says went wrong, in this tool's words where it has them, else in the system's
// (libsndfile's "System error : " and "Error : " taken off).
std::string Reason(SNDFILE* file)
{
  // With a null file libsndfile reports on the last failed open, which is how the callers ask when
  // they got no handle.
  switch (sf_error(file))
  {
    case SF_ERR_UNRECOGNISED_FORMAT: return "not audio in a container that libsndfile reads";
    case SF_ERR_MALFORMED_FILE: return "its header is malformed";
    case SF_ERR_UNSUPPORTED_ENCODING: return "its sample encoding cannot be read";
    default: break;
  }
  std::string text = sf_strerror(file);
  for (const char* prefix : {"System error : ", "Error : "})
    if (text.rfind(prefix, 0) == 0)
      text.erase(0, std::strlen(prefix));
  // The full stop goes because callers may continue the sentence, as ReadAny does with the frame
  // count.
  if (!text.empty() && text.back() == '.')
    text.pop_back();
  return text;
}

// libsndfile reads no CAF from a pipe, drops frames of an RF64 and loses a FLAC's sync.
bool ReadsFromPipe(int sndfileFormat)
{
  // The mask drops the sample encoding and byte order, leaving the container alone to compare.
  const int type = sndfileFormat & SF_FORMAT_TYPEMASK;
  return type != SF_FORMAT_CAF && type != SF_FORMAT_RF64 && type != SF_FORMAT_FLAC;
}

std::string ContainerName(int sndfileFormat)
{
  SF_FORMAT_INFO info{};
  info.format = sndfileFormat & SF_FORMAT_TYPEMASK;
  return sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 ? info.name : "its container";
}

std::string GiveAFile(const std::string& name, const std::string& container)
{
  return name + " holds " + container + ", which libsndfile cannot read from a pipe; give it as a "
         "file, by its name";
}

// A FLAC that libsndfile cannot open from a pipe says so in its log alone.
bool FlacFromPipe()
{
  char log[4096] = {};
  // One byte is held back so that the zeroed buffer stays terminated however long the log is.
  sf_command(nullptr, SFC_GET_LOG_INFO, log, sizeof log - 1);
  return std::strstr(log, "FLAC__") != nullptr;
}
} // namespace

const SampleFormat* FindSampleFormat(const std::string& name)
{
  // Entries without option cannot be found by name here, though KeptFormat can still choose them.
  for (const SampleFormat& format : kSampleFormats)
    if (format.option && name == format.name)
      return &format;
  return nullptr;
}

const Container* ContainerFor(const std::string& path)
{
  const std::string extension = Extension(path);
  for (const Container& container : kContainers)
  {
    // The extensions are one string of words separated by spaces and are compared whole, so part
    // of a listed extension does not match.
    std::istringstream names(container.extensions);
    for (std::string name; names >> name;)
      if (name == extension)
        return &container;
  }
  return nullptr;
}

bool CanHold(const Container& container, const SampleFormat& format, int channels)
{
  // The integer encodings such a container still takes are the two companded ones; floats go on to
  // libsndfile's check.
  if (container.compressedOnly && IsInteger(format) && format.subtype != SF_FORMAT_ULAW &&
      format.subtype != SF_FORMAT_ALAW)
    return false;
  SF_INFO info{};
  // The check needs a complete description, so a fixed rate fills the field; the answer does not
  // speak for other rates.
  info.samplerate = 48000;
  info.channels = channels;
  info.format = container.type | format.subtype;
  return sf_format_check(&info) != 0;
}

// Builds a list of formats from closest to the source to most general and takes the first the
// container holds. A 64-bit float source going into a container without floats fails on float64
// and lands on pcm24.
const SampleFormat& KeptFormat(const Container& container, int sndfileFormat, int channels)
{
  std::vector<const SampleFormat*> preferred;
  switch (sndfileFormat & SF_FORMAT_SUBMASK)
  {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
      // Signed where the container holds it: libsndfile writes unsigned AIFF as AIFF-C 'raw '.
      preferred = {&Named("pcm8", SF_FORMAT_PCM_S8), &Named("pcm8", SF_FORMAT_PCM_U8),
                   &Named("pcm16")};
      break;
    case SF_FORMAT_ULAW: preferred = {&Named("ulaw"), &Named("pcm16")}; break;
    case SF_FORMAT_ALAW: preferred = {&Named("alaw"), &Named("pcm16")}; break;
    case SF_FORMAT_PCM_16: preferred = {&Named("pcm16")}; break;
    case SF_FORMAT_PCM_24: preferred = {&Named("pcm24")}; break;
    case SF_FORMAT_PCM_32: preferred = {&Named("pcm32")}; break;
    case SF_FORMAT_DOUBLE: preferred = {&Named("float64")}; break;
    // Besides 32-bit float this catches encodings without a case of their own, such as Vorbis.
    default: preferred = {&Named("float32")}; break;
  }
  preferred.push_back(&Named("pcm24"));
  preferred.push_back(&Named("float32"));
  for (const SampleFormat* format : preferred)
    if (CanHold(container, *format, channels))
      return *format;
  // Nothing fitted, so float32 is returned although CanHold refused it; the caller cannot take the
  // result as proof that it fits.
  return *preferred.back();
}

bool IsInteger(const SampleFormat& format)
{
  // Companded formats count as integer too, so they get the same limiting to full scale in
  // Convert.
  return format.subtype != SF_FORMAT_FLOAT && format.subtype != SF_FORMAT_DOUBLE;
}

std::string FormatsHeldBy(const Container& container, int channels)
{
  std::string held;
  for (const SampleFormat& format : kSampleFormats)
    if (format.option && CanHold(container, format, channels))
      held += (held.empty() ? "" : ", ") + std::string(format.name);
  return held;
}

AudioReader::~AudioReader()
{
  if (mFile)
    sf_close(mFile);
  // The file was opened with SF_FALSE, so sf_close leaves the descriptor open. The comparison
  // spares standard input and the -1 of a failed open.
  if (mFd > STDIN_FILENO)
    close(mFd);
}

bool AudioReader::Open(const std::string& path, std::string& error)
{
  mName = path == "-" ? "standard input" : "'" + path + "'";
  mFd = path == "-" ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status{};
  if (mFd < 0 || fstat(mFd, &status) != 0)
  {
    error = "cannot read " + mName + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(status.st_mode))
  {
    error = "cannot read " + mName + ": it is a folder; name an audio file";
    return false;
  }
  // The file type decides, not the name: standard input redirected from a regular file is treated
  // as a file.
  const bool pipe = !S_ISREG(status.st_mode);
  // Bytes taken from a pipe cannot be put back for libsndfile, so its header is not examined
  // beforehand.
  const DeclaredLength declared = pipe ? DeclaredLength{} : ReadDeclaredLength(mFd);
  mFile = sf_open_fd(mFd, SFM_READ, &mInfo, SF_FALSE);
  if (!mFile)
  {
    // libsndfile closes the descriptor of a file it cannot open.
    mFd = -1;
    if (declared.frames && declared.dataEnd > status.st_size)
      error = "cannot read " + mName + ": it ends before the " + std::to_string(*declared.frames) +
              " frames its header declares, too early for libsndfile to read it";
    else if (pipe && FlacFromPipe())
      error = GiveAFile(mName, "FLAC");
    else
      error = "cannot read " + mName + ": " + Reason(nullptr);
    return false;
  }
  if (pipe && !ReadsFromPipe(mInfo.format))
  {
    error = GiveAFile(mName, ContainerName(mInfo.format));
    return false;
  }
  // Else libsndfile's count, also where a header understates its data: a FLAC's stream info, a
  // header read from a pipe; one it cannot know (a FLAC's left open, most containers' from a
  // pipe) comes as near the largest there is.
  mDeclaredFrames = declared.frames;
  // Counts near the maximum mean unknown and are ignored. Otherwise the larger number wins: with
  // 1000 frames declared and 800 counted, 1000 stays, and a cut file can be reported as such.
  if (mInfo.frames < SF_COUNT_MAX / 64 && mDeclaredFrames.value_or(0) < mInfo.frames)
    mDeclaredFrames = mInfo.frames;
  return true;
}

int64_t AudioReader::Read(float* interleaved, int64_t frames, std::string& error)
{
  return ReadAny(interleaved, frames, error);
}

int64_t AudioReader::Read(double* interleaved, int64_t frames, std::string& error)
{
  return ReadAny(interleaved, frames, error);
}

template <typename Sample>
int64_t AudioReader::ReadAny(Sample* interleaved, int64_t frames, std::string& error)
{
  sf_count_t read = 0;
  if constexpr (std::is_same_v<Sample, float>)
    read = sf_readf_float(mFile, interleaved, frames);
  else
    read = sf_readf_double(mFile, interleaved, frames);
  if (sf_error(mFile) != SF_ERR_NO_ERROR)
  {
    error = "cannot read " + mName + ": " + Reason(mFile);
    if (mDeclaredFrames && mFramesRead + read < *mDeclaredFrames)
      error += ", after " + std::to_string(mFramesRead + read) + " of its " +
               std::to_string(*mDeclaredFrames) + " declared frames: it is cut short or damaged";
    // Frames decoded before the error are not handed on or added to mFramesRead; a return of 0 is
    // the plain end of the audio.
    return -1;
  }
  mFramesRead += read;
  return read;
}

AudioWriter::~AudioWriter()
{
  if (mFile)
    sf_close(mFile);
}

bool AudioWriter::Open(int fd, const std::string& name, const Container& container,
                       const SampleFormat& format, int channels, int rate,
                       std::optional<int64_t> plannedFrames, std::string& error)
{
  mName = name;
  mFd = fd;
  mContainer = &container;
  mFormat = &format;
  mChannels = channels;
  const uint64_t frameBytes = static_cast<uint64_t>(channels * format.bytes);
  // Dividing the limit avoids overflow in frames times bytes. At 8 bytes a frame, 4294966271 / 8
  // allows 536870783 frames, about 3.1 hours at 48 kHz.
  if (container.sizesIn32Bits && plannedFrames &&
      static_cast<uint64_t>(*plannedFrames) > kMaxSmallDataBytes / frameBytes)
  {
    if (!container.largeType)
    {
      error = "'" + name + "' would hold " + std::to_string(*plannedFrames) + " frames of " +
              format.name + ", more than the 4 GiB that " + container.name +
              " can; name it .w64, .caf or .wav (RF64)";
      return false;
    }
    mLarge = true;
  }
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = (mLarge ? container.largeType : container.type) | format.subtype;
  mFile = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
  if (!mFile)
  {
    error = "cannot write '" + name + "': " + Reason(nullptr);
    return false;
  }
  // These settings have to be made before the first samples are written.
  if (IsInteger(format))
    sf_command(mFile, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // A file shorter than planned (a cut input) is written as a plain WAV.
  if (mLarge)
    sf_command(mFile, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
  // The peak chunk carries the time of writing: without it the same render gives the same file.
  sf_command(mFile, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  return true;
}

template <typename Written, typename Sample>
bool AudioWriter::Convert(const Sample* const* channels, int64_t frames, SignalStats& stats,
                          std::vector<Written>& interleaved, std::string& error)
{
  // Integer formats are measured before limiting, so the statistics still see samples beyond full
  // scale; float formats are measured after conversion, on the very values written.
  const bool integer = IsInteger(*mFormat);
  if (integer)
    stats.Add(channels, mChannels, frames);
  interleaved.resize(static_cast<size_t>(frames * mChannels));
  for (int64_t i = 0; i < frames; ++i)
    for (int c = 0; c < mChannels; ++c)
    {
      // For integer formats 1.25 becomes 1, while NaN and infinity become 0; float formats keep
      // all of them.
      Written sample = static_cast<Written>(channels[c][i]);
      // libsndfile's companding reads a table at the sample's value, so only full scale goes in.
      if (integer)
        sample = std::isfinite(sample) ? std::clamp(sample, Written(-1), Written(1)) : Written(0);
      interleaved[static_cast<size_t>(i * mChannels + c)] = sample;
    }
  if (!integer)
    stats.AddInterleaved(interleaved.data(), mChannels, frames);

  // This counts bytes as stored in the file, not in memory: a pcm24 sample adds 3 whether it
  // arrives as float or double.
  const uint64_t bytes = static_cast<uint64_t>(frames * mChannels * mFormat->bytes);
  if (mContainer->sizesIn32Bits && !mLarge && mDataBytes + bytes > kMaxSmallDataBytes)
  {
    error = "'" + mName + "' outgrew the 4 GiB that " + mContainer->name + " can hold (the " +
            "input's length was not known beforehand); name it .w64 or .caf";
    return false;
  }
  mDataBytes += bytes;
  sf_count_t written = 0;
  if constexpr (std::is_same_v<Written, float>)
    written = sf_writef_float(mFile, interleaved.data(), frames);
  else
    written = sf_writef_double(mFile, interleaved.data(), frames);
  if (written == frames)
    return true;
  error = "cannot write '" + mName + "': " + Reason(mFile);
  return false;
}

// Float files fix the type passed to libsndfile; integer files keep the caller's, so doubles reach
// a pcm32 file without being rounded to float first.
template <typename Sample>
bool AudioWriter::Write(const Sample* const* channels, int64_t frames, SignalStats& stats,
                        std::string& error)
{
  if (mFormat->subtype == SF_FORMAT_FLOAT)
    return Convert(channels, frames, stats, mFloats, error);
  if (mFormat->subtype == SF_FORMAT_DOUBLE || std::is_same_v<Sample, double>)
    return Convert(channels, frames, stats, mDoubles, error);
  return Convert(channels, frames, stats, mFloats, error);
}

// The template's body is visible only here, so these two lines provide the sample types other
// sources can link against.
template bool AudioWriter::Write(const float* const*, int64_t, SignalStats&, std::string&);
template bool AudioWriter::Write(const double* const*, int64_t, SignalStats&, std::string&);

bool AudioWriter::Close(std::string& error)
{
  SNDFILE* file = mFile;
  // Cleared first, so that the destructor does not close the handle again on any path out. Close
  // needs a successful Open before it and can run only once.
  mFile = nullptr;
  // Without samples libsndfile would leave a FLAC empty, and an AIFF-C with the room it kept for
  // a peak chunk inside its sound data: a header written now, and for AIFF nothing after it.
  if (mDataBytes == 0)
  {
    sf_command(file, SFC_UPDATE_HEADER_NOW, nullptr, 0);
    if (mContainer->type == SF_FORMAT_AIFF && ftruncate(mFd, lseek(mFd, 0, SEEK_CUR)) != 0)
    {
      sf_close(file);
      error = "cannot write '" + mName + "': " + std::strerror(errno);
      return false;
    }
  }
  sf_write_sync(file);
  const int errorCode = sf_error(file);
  // The reason is fetched while the handle still exists, since sf_close frees it.
  std::string reason = Reason(file);
  const bool closed = sf_close(file) == 0 && errorCode == SF_ERR_NO_ERROR;
  const bool floatWav = mContainer->type == SF_FORMAT_WAV && !mLarge && !IsInteger(*mFormat);
  // The header is amended only after a successful sf_close, when libsndfile will no longer rewrite
  // it; mFd is still open for that. A failure there replaces reason.
  if (!closed || (floatWav && !AddFmtExtensionSize(mFd, reason)))
  {
    error = "cannot write '" + mName + "': " + reason;
    return false;
  }
  return true;
}
