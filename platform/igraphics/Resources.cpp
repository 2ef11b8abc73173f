/*
 * Turns a resource name into a file path and decodes image files to RGBA pixels. ResourceFolders
 * builds the search list, LocateResource returns the first match in it, and ScaledResourceName
 * supplies the name of a higher-resolution variant to look for. Missing files and failed decoding
 * are reported by empty results, not exceptions.
 */
#include "Resources.h"

#include <cstdlib>
#include <filesystem>

#include <stb_image.h>

namespace iplug::igraphics
{
std::vector<std::string> ResourceFolders(const std::string& bundleResources,
                                         const std::string& sharedResourcesSubPath)
{
  std::vector<std::string> folders;
  if (!bundleResources.empty())
    folders.push_back(bundleResources);
  const char* home = std::getenv("HOME");
  // The shared folder is left out when HOME is unset or empty, so the list may have no entries.
  if (home && *home && !sharedResourcesSubPath.empty())
    folders.push_back((std::filesystem::path(home) / "Music" / sharedResourcesSubPath / "Resources")
                        .string());
  return folders;
}

std::string LocateResource(const std::string& fileName, const std::vector<std::string>& folders)
{
  if (fileName.empty())
    return {};
  std::error_code error;
  for (const std::string& folder : folders)
  {
    const std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
    // The error_code overload returns false for a path that cannot be examined instead of
    // throwing, and the search moves on.
    if (std::filesystem::is_regular_file(candidate, error))
      return candidate.string();
  }
  return std::filesystem::is_regular_file(fileName, error) ? fileName : std::string();
}

std::string ScaledResourceName(const std::string& fileName, int scale)
{
  if (scale <= 1)
    return fileName;
  const std::string suffix = std::string("@").append(std::to_string(scale)) + "x";
  const size_t dot = fileName.find_last_of('.');
  const size_t slash = fileName.find_last_of('/');
  // A dot before the last slash belongs to a folder, not an extension: "art.v2/knob" at scale 2
  // becomes "art.v2/knob@2x".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return fileName + suffix;
  return fileName.substr(0, dot) + suffix + fileName.substr(dot);
}

std::shared_ptr<const ImagePixels> ReadImage(const std::string& path)
{
  int width = 0, height = 0, channels = 0;
  // The final 4 forces RGBA output; channels receives the file's own count and is not used.
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data)
    return nullptr;
  auto pixels = std::make_shared<ImagePixels>();
  pixels->width = width;
  pixels->height = height;
  pixels->rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
  // The pixels have been copied, so stb_image's buffer can be released.
  stbi_image_free(data);
  return pixels;
}
} // namespace iplug::igraphics
