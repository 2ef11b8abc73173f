#pragma once
// The sample formats and containers that render writes, on libsndfile. The container follows the
// file name's extension.
#include <sndfile.h>

#include <string>

struct SampleFormat
{
  const char* name;
  int subtype;
  int bytes;
  bool option; // one that --format takes; the others are kept from an input
};

inline constexpr SampleFormat kSampleFormats[] = {
  {"pcm16", SF_FORMAT_PCM_16, 2, true},   {"pcm24", SF_FORMAT_PCM_24, 3, true},
  {"pcm32", SF_FORMAT_PCM_32, 4, true},   {"float32", SF_FORMAT_FLOAT, 4, true},
  {"float64", SF_FORMAT_DOUBLE, 8, true}, {"pcm8", SF_FORMAT_PCM_U8, 1, false},
  {"pcm8", SF_FORMAT_PCM_S8, 1, false},   {"ulaw", SF_FORMAT_ULAW, 1, false},
  {"alaw", SF_FORMAT_ALAW, 1, false}};

struct Container
{
  const char* extensions; // space-separated, lower case
  const char* name;
  int type;
  bool compressedOnly;     // AIFF-C: libsndfile writes integer samples as plain AIFF
  bool sizesIn32Bits;      // its header cannot count 4 GiB of audio
  int largeType;           // the form that can, where there is one
};

inline constexpr Container kContainers[] = {
  {"wav", "WAV", SF_FORMAT_WAV, false, true, SF_FORMAT_RF64},
  {"w64", "Wave64", SF_FORMAT_W64, false, false, 0},
  {"aif aiff", "AIFF", SF_FORMAT_AIFF, false, true, 0},
  {"aifc", "AIFF-C", SF_FORMAT_AIFF, true, true, 0},
  {"flac", "FLAC", SF_FORMAT_FLAC, false, false, 0},
  {"caf", "CAF", SF_FORMAT_CAF, false, false, 0}};

inline constexpr const char* kContainerExtensions = ".wav, .w64, .aif, .aiff, .aifc, .flac or .caf";

// One that --format takes; null for any other name.
const SampleFormat* FindSampleFormat(const std::string& name);
// The container for a path's extension, whatever its case; null when none matches.
const Container* ContainerFor(const std::string& path);
bool CanHold(const Container& container, const SampleFormat& format, int channels);
// The format a user keeps by default: the input's encoding where the container holds it, else
// its depth (8-bit and companded audio as pcm16, other encodings as float32), else pcm24, else
// float32.
const SampleFormat& KeptFormat(const Container& container, int sndfileFormat, int channels);
bool IsInteger(const SampleFormat& format);
// "pcm16 or pcm24" for the container, to mend a refusal.
std::string FormatsHeldBy(const Container& container, int channels);

// What libsndfile says went wrong with the file (null: the last open), in this tool's words where
// it has them, else in the system's.
std::string SndfileReason(SNDFILE* file);
