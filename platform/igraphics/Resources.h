#pragma once
// Where the surface finds its artwork and fonts by file name, and how an image file is read.
#include <memory>
#include <string>
#include <vector>

#include "IBitmap.h"

namespace iplug::igraphics
{
// The folders searched, in order: the plug-in's own resources, then "Resources" in the folder
// of the shared sub-path inside the user's Music folder; last the name is taken as a plain path.
std::vector<std::string> ResourceFolders(const std::string& bundleResources,
                                         const std::string& sharedResourcesSubPath);

// The first existing file of that name, or the empty text.
std::string LocateResource(const std::string& fileName, const std::vector<std::string>& folders);

// "name.png" at scale 2 is "name@2x.png"; scale 1 leaves the name as it is.
std::string ScaledResourceName(const std::string& fileName, int scale);

// Straight-alpha RGBA through stb_image; empty when the file cannot be decoded.
std::shared_ptr<const ImagePixels> ReadImage(const std::string& path);
} // namespace iplug::igraphics
