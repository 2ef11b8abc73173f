#pragma once
// State files for the render command: a chunk loaded into an instance through SetChunk, or
// written from GetChunk.
#include <string>

#include "AAX_CEffectParameters.h"
#include "IPlugAAX.h"
#include "PendingFile.h"

constexpr int kStateFileSize = 172;
constexpr int kMaxStateFileSize = 64 * 1024;

// Loads the file as the host loads a chunk. A file that cannot be read or holds more than
// kMaxStateFileSize bytes is refused: false, with the reason in error. Any other size than
// kStateFileSize still loads, with a warning that says what was applied.
bool LoadStateFile(const std::string& path, iplug::IPlugAAX& plug, std::string& error,
                   std::string& warning);

// Writes the instance's chunk to the file, which is replaced only once the chunk is complete;
// false, with the reason in error, when it cannot.
bool SaveStateFile(const std::string& path, const AAX_CEffectParameters& effect,
                   std::string& error);
// The same into a file created beforehand, left for the caller to commit.
bool SaveStateFile(PendingFile& file, const AAX_CEffectParameters& effect, std::string& error);
