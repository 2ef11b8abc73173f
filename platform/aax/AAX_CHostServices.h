#pragma once
// The host's services to a module, as far as the module reaches them: the assertion service.
#include "AAX.h"

enum AAX_EAssertFlags : int32_t
{
  AAX_eAssertFlags_Log = 1 << 0,
};

// What a host offers; it hands this over at registration.
class AAX_IHostServices
{
public:
  virtual ~AAX_IHostServices() = default;
  virtual AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note,
                                         int32_t flags) = 0;
};

class AAX_CHostServices
{
public:
  // Null when the host offers none.
  static void Set(AAX_IHostServices* services) noexcept;
  static AAX_IHostServices* Get() noexcept;

  // Passes a failed check to the host's assertion service, if the host set one.
  static AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note,
                                        int32_t flags);
};
