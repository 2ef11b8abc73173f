#pragma once
// The render command's options, and the checks of its paths that come before any audio is read.
#include <optional>
#include <string>
#include <vector>

#include "AudioFormats.h"
#include "Commands.h"

extern const char* const kRenderHelp;

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 384000;

struct RenderOptions
{
  std::string in; // empty for the built-in signal, "-" for standard input
  std::string out;
  int block = 512;
  std::vector<std::string> settings;
  std::string automation;
  std::string state;
  std::string saveState;
  bool compensate = false;
  bool doublePrecision = false;
  bool quiet = false;
  const SampleFormat* format = nullptr; // none: the input's
  std::optional<int> rate;
};

// The options' syntax; empty when they are valid, else one line saying how to mend them.
std::string ParseRenderOptions(const Args& args, RenderOptions& options);

// What the paths allow, before anything is opened: OUT a file with a known container, never one
// of the files the render reads, and never an existing file that was meant as the input.
std::string CheckRenderPaths(const RenderOptions& options);

// The format written: --format, else the input's where the container holds it, else pcm24.
// Empty error when it fits the container.
const SampleFormat& OutputFormat(const RenderOptions& options, int inputFormat, int channels,
                                 std::string& error);
