/*
 * Runs the plug-in's description against the host's collection and turns a ResultError raised on
 * the way into a plain result code. The exported entry installs the host's services first, then
 * takes the same path as the SDK's entry.
 */
#include "AAX_Registration.h"

#include "AAX_Exception.h"

namespace
{
// The host's services for one registration; whatever was set before comes back afterwards.
class ScopedHostServices
{
public:
  explicit ScopedHostServices(AAX_IHostServices* services) : mPrevious(AAX_CHostServices::Get())
  {
    AAX_CHostServices::Set(services);
  }
  ~ScopedHostServices() { AAX_CHostServices::Set(mPrevious); }
  ScopedHostServices(const ScopedHostServices&) = delete;
  ScopedHostServices& operator=(const ScopedHostServices&) = delete;

private:
  AAX_IHostServices* mPrevious;
};
} // namespace

AAX_Result AAXRegisterPlugin(AAX_ICollection* collection)
{
  if (!collection)
    return AAX_ERROR_NULL_OBJECT;
  try
  {
    return GetEffectDescriptions(collection);
  }
  catch (const AAX::Exception::ResultError& error)
  {
    return error.Result();
  }
}

AAX_Result ACFRegisterPlugin(AAX_ICollection* collection, AAX_IHostServices* hostServices)
{
  // A named local, so the services stay set until the description has returned; a temporary would
  // put the previous ones back at once.
  ScopedHostServices services(hostServices);
  return AAXRegisterPlugin(collection);
}
