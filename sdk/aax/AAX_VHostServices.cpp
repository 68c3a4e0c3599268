/*
 * Holds the module's single services wrapper in an atomic pointer that Create and Destroy swap and
 * Get reads.
 */
#include "AAX_VHostServices.h"

#include <atomic>

namespace {
std::atomic<AAX_VHostServices*> gHostServices{nullptr};
}

AAX_Result AAX_VHostServices::HandleAssertFailure(const char* file, int32_t line,
                                                  const char* note, int32_t flags) const noexcept
{
  if (!mHost)
    return AAX_ERROR_NULL_OBJECT;
  return mHost->HandleAssertFailure(file, line, note, flags);
}

AAX_Result AAX_VHostServices::Trace(int32_t priority, const char* message) const noexcept
{
  if (!mHost)
    return AAX_ERROR_NULL_OBJECT;
  return mHost->Trace(priority, message);
}

void AAX_VHostServices::Create(AAX_IHostServices* host)
{
  // Without host services no wrapper is made, so Get returns null just as it does before startup.
  auto* fresh = host ? new AAX_VHostServices(host) : nullptr;
  // The exchange returns the previous wrapper, so a repeated Create frees it; on the first call it
  // deletes null, which does nothing.
  delete gHostServices.exchange(fresh);
}

void AAX_VHostServices::Destroy() noexcept
{
  delete gHostServices.exchange(nullptr);
}

const AAX_VHostServices* AAX_VHostServices::Get() noexcept
{
  return gHostServices.load();
}
