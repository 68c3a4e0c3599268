// AAX_VHostServices: the module's wrapper around the host's services. One
// exists from ACFStartup to ACFShutdown (Create / Destroy, host's thread);
// Get may be called from any thread and gives null outside that span.
#pragma once

#include "AAX.h"
#include "AAX_IHostServices.h"

class AAX_VHostServices final
{
public:
  explicit AAX_VHostServices(AAX_IHostServices* host) noexcept : mHost(host) {}
  AAX_VHostServices(const AAX_VHostServices&) = delete;
  AAX_VHostServices& operator=(const AAX_VHostServices&) = delete;

  AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note,
                                 int32_t flags) const noexcept;
  AAX_Result Trace(int32_t priority, const char* message) const noexcept;

  // Module-wide instance.
  static void Create(AAX_IHostServices* host);
  static void Destroy() noexcept;
  static const AAX_VHostServices* Get() noexcept;

private:
  AAX_IHostServices* mHost;
};
