#include "AudioReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

#include "AudioFormats.h"
#include "DeclaredLength.h"

namespace
{
// libsndfile reads no CAF from a pipe, drops frames of an RF64 and loses a FLAC's sync.
bool ReadsFromPipe(int sndfileFormat)
{
  const int type = sndfileFormat & SF_FORMAT_TYPEMASK;
  return type != SF_FORMAT_CAF && type != SF_FORMAT_RF64 && type != SF_FORMAT_FLAC;
}

std::string ContainerName(int sndfileFormat)
{
  SF_FORMAT_INFO info{};
  info.format = sndfileFormat & SF_FORMAT_TYPEMASK;
  return sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 ? info.name
                                                                             : "its container";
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
  sf_command(nullptr, SFC_GET_LOG_INFO, log, sizeof log - 1);
  return std::strstr(log, "FLAC__") != nullptr;
}
} // namespace

AudioReader::~AudioReader()
{
  if (mFile)
    sf_close(mFile);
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
  const bool pipe = !S_ISREG(status.st_mode);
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
      error = "cannot read " + mName + ": " + SndfileReason(nullptr);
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
    error = "cannot read " + mName + ": " + SndfileReason(mFile);
    if (mDeclaredFrames && mFramesRead + read < *mDeclaredFrames)
      error += ", after " + std::to_string(mFramesRead + read) + " of its " +
               std::to_string(*mDeclaredFrames) + " declared frames: it is cut short or damaged";
    return -1;
  }
  mFramesRead += read;
  return read;
}
