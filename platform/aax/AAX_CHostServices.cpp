/*
 * Keeps one process-wide pointer to the host's services and forwards failed checks to it.
 */
#include "AAX_CHostServices.h"

#include <atomic>

namespace
{
std::atomic<AAX_IHostServices*> sHostServices{nullptr};
}

void AAX_CHostServices::Set(AAX_IHostServices* services) noexcept { sHostServices.store(services); }

AAX_IHostServices* AAX_CHostServices::Get() noexcept { return sHostServices.load(); }

AAX_Result AAX_CHostServices::HandleAssertFailure(const char* file, int32_t line, const char* note,
                                                  int32_t flags)
{
  // Read once, so the null test and the call use the same pointer even if Set runs between them.
  AAX_IHostServices* services = Get();
  return services ? services->HandleAssertFailure(file, line, note, flags) : AAX_SUCCESS;
}
