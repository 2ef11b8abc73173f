#include "IGraphicsHeadless.h"

#include <cstring>

namespace iplug::igraphics
{
namespace
{
// The bundle that this build lays out: its identifier and the folder of its resources.
struct InstalledBundle
{
  const char* bundleID;
  const char* resourcesFolder;
};

constexpr InstalledBundle kInstalledBundles[] = {{ORVANTE_BUNDLE_ID, ORVANTE_RESOURCES_DIR}};
} // namespace

std::string IGraphicsHeadless::BundleResourcesFolder() const
{
  for (const InstalledBundle& bundle : kInstalledBundles)
    if (std::strcmp(bundle.bundleID, GetBundleID()) == 0)
      return bundle.resourcesFolder;
  return {};
}
} // namespace iplug::igraphics
