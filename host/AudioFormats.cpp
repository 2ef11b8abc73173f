/*
 * Looks up sample formats and containers in the header's tables and works out which encodings a
 * container can take. KeptFormat and FormatsHeldBy both put their candidates to CanHold, which
 * combines a rule for AIFF-C with libsndfile's own check. The pointers and references returned
 * point into static tables, so callers never free them. SndfileReason stands apart and turns
 * libsndfile's error state into text that fits inside a longer message.
 */
#include "AudioFormats.h"

#include <cstring>
#include <sstream>
#include <vector>

#include "Paths.h"

namespace
{
// Both pcm8 rows share a name, so only a subtype tells them apart; 0 takes the first match.
const SampleFormat& Named(const char* name, int subtype = 0)
{
  for (const SampleFormat& format : kSampleFormats)
    if (std::strcmp(format.name, name) == 0 && (subtype == 0 || format.subtype == subtype))
      return format;
  return kSampleFormats[0];
}
} // namespace

const SampleFormat* FindSampleFormat(const std::string& name)
{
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
    // Whole words are compared, so "aif" does not match the "aifc" row.
    std::istringstream names(container.extensions);
    for (std::string name; names >> name;)
      if (name == extension)
        return &container;
  }
  return nullptr;
}

bool CanHold(const Container& container, const SampleFormat& format, int channels)
{
  // AIFF and AIFF-C share one libsndfile type, so sf_format_check cannot tell them apart.
  // IsInteger is also true of ulaw and alaw, hence their exemption.
  if (container.compressedOnly && IsInteger(format) && format.subtype != SF_FORMAT_ULAW &&
      format.subtype != SF_FORMAT_ALAW)
    return false;
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = channels;
  info.format = container.type | format.subtype;
  return sf_format_check(&info) != 0;
}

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
    default: preferred = {&Named("float32")}; break;
  }
  preferred.push_back(&Named("pcm24"));
  preferred.push_back(&Named("float32"));
  // A pcm32 input going to FLAC fails on pcm32 and settles on pcm24.
  for (const SampleFormat* format : preferred)
    if (CanHold(container, *format, channels))
      return *format;
  // Reached when every candidate was refused, so float32 here does not mean the container holds
  // it.
  return *preferred.back();
}

bool IsInteger(const SampleFormat& format)
{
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

std::string SndfileReason(SNDFILE* file)
{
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
  // Callers may carry on the sentence, as AudioReader does with ", after".
  if (!text.empty() && text.back() == '.')
    text.pop_back();
  return text;
}
