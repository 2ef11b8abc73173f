/*
 * Moves a plug-in's state between a file and the chunk at index 0. Loading reads the file into
 * memory, enforces the size limit, passes the bytes to SetChunk and, for an unusual size, words a
 * warning about what was set. Saving asks the effect for the chunk's identifier, size and data in
 * that order, then writes them to a pending file. The bytes themselves are not interpreted here.
 */
#include "StateFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kEditorFieldsSize = 12;
constexpr int kValueSize = 8;
// (172 - 12) / 8 = 20 values.
constexpr int kNumValues = (kStateFileSize - kEditorFieldsSize) / kValueSize;

// unique_ptr does not call its deleter for null, so a failed fopen never reaches fclose.
struct FileCloser
{
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// From the plug-in's own parameters: the host's exist only once the instance is initialised.
std::string ParameterName(const iplug::IPluginBase& plug, int index)
{
  return std::string("\"").append(plug.GetParam(index)->GetName()) + "\"";
}

// What a chunk of this size sets: the editor fields, then every value that is there in full;
// a value cut short and those after it keep what they had.
std::string AppliedPart(const iplug::IPluginBase& plug, int size)
{
  if (size > kStateFileSize)
    return "applied the first " + std::to_string(kStateFileSize) + " bytes and ignored the other " +
           std::to_string(size - kStateFileSize);
  if (size < kEditorFieldsSize)
    return "applied no parameter value, and of the editor fields only those there in full (the "
           "others read as 0)";
  // The division drops a value cut short: 100 bytes leave 88 after the editor fields, so 11 values
  // are complete and parameters 12 to 20 keep theirs.
  const int complete = (size - kEditorFieldsSize) / kValueSize;
  // Sizes 12 to 19 end here; below, complete - 1 would be an index of -1.
  if (complete == 0)
    return "applied the editor fields and no parameter value";
  // The singular wording is for 19 complete values, from 164 to 171 bytes, where only parameter 20
  // is left.
  return "applied the editor fields and parameters 1 to " + std::to_string(complete) + " (" +
         ParameterName(plug, 0) + " to " + ParameterName(plug, complete - 1) + "); " +
         (complete + 1 < kNumValues
            ? "parameters " + std::to_string(complete + 1) + " to " + std::to_string(kNumValues) +
                " keep their values"
            : "parameter " + std::to_string(kNumValues) + " keeps its value");
}
} // namespace

bool LoadStateFile(const std::string& path, iplug::IPlugAAX& plug, std::string& error,
                   std::string& warning)
{
  File file(std::fopen(path.c_str(), "rb"));
  if (!file)
  {
    error = "cannot read state file " + Quoted(path) + ": " + std::strerror(errno);
    return false;
  }
  // One byte past the limit tells a file that is too large without trusting its reported size.
  std::vector<uint8_t> bytes(static_cast<size_t>(kMaxStateFileSize) + 1);
  const size_t size = std::fread(bytes.data(), 1, bytes.size(), file.get());
  // A short count from fread means either the end of the file or an error; only ferror tells them
  // apart.
  if (std::ferror(file.get()))
  {
    error = "cannot read state file " + Quoted(path) + ": " + std::strerror(errno);
    return false;
  }
  if (size > static_cast<size_t>(kMaxStateFileSize))
  {
    error = "state file " + Quoted(path) + " is larger than " + std::to_string(kMaxStateFileSize) +
            " bytes; a state is " + std::to_string(kStateFileSize);
    return false;
  }

  AAX_CTypeID chunkID = 0;
  // The chunk points into bytes, which must therefore outlive SetChunk. Its size is the count
  // read, not the buffer's length; an empty file gives size 0 with a valid pointer.
  AAX_SPlugInChunk chunk{static_cast<int32_t>(size), bytes.data()};
  AAX_Result result = plug.GetChunkIDFromIndex(0, &chunkID);
  if (result == AAX_SUCCESS)
    result = plug.SetChunk(chunkID, &chunk);
  if (result != AAX_SUCCESS)
  {
    error = "the plug-in refused state file " + Quoted(path) + " (result " +
            std::to_string(result) + ")";
    return false;
  }

  // Reached only on success; after a failure the caller's warning is left as it was.
  warning.clear();
  if (static_cast<int>(size) != kStateFileSize)
    warning = "state file " + Quoted(path) + " is " + std::to_string(size) + " bytes, not " +
              std::to_string(kStateFileSize) + ": " + AppliedPart(plug, static_cast<int>(size));
  return true;
}

bool SaveStateFile(const std::string& path, const AAX_CEffectParameters& effect,
                   std::string& error)
{
  PendingFile file;
  // The chain stops at the first failure, so Commit runs only after a complete write, and error
  // comes from the step that failed.
  return file.Create(path, error) && SaveStateFile(file, effect, error) && file.Commit(error);
}

bool SaveStateFile(PendingFile& file, const AAX_CEffectParameters& effect, std::string& error)
{
  AAX_CTypeID chunkID = 0;
  uint32_t size = 0;
  AAX_Result result = effect.GetChunkIDFromIndex(0, &chunkID);
  // Each call depends on the one before, so the first failing result skips the rest and is the one
  // reported.
  if (result == AAX_SUCCESS)
    result = effect.GetChunkSize(chunkID, &size);
  std::vector<uint8_t> bytes(size);
  AAX_SPlugInChunk chunk{static_cast<int32_t>(size), bytes.data()};
  if (result == AAX_SUCCESS)
    result = effect.GetChunk(chunkID, &chunk);
  if (result != AAX_SUCCESS)
  {
    error = "the plug-in gave no state (result " + std::to_string(result) + ")";
    return false;
  }
  // The length is fSize as GetChunk leaves it, not the size asked for earlier.
  return file.Write(bytes.data(), static_cast<size_t>(chunk.fSize), error);
}
