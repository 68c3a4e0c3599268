/*
 * Forwards assertion reports and formatted trace lines to the host's services object, looked up
 * afresh on each call.
 */
#include "AAX_Assert.h"

#include <cstdarg>
#include <cstdio>

#include "AAX_VHostServices.h"

void AAX_AssertHook(const char* file, int32_t line, const char* note, int32_t flags) noexcept
{
  if (const AAX_VHostServices* services = AAX_VHostServices::Get())
    services->HandleAssertFailure(file, line, note, flags);
}

void AAX_Trace(AAX_ETracePriority priority, const char* format, ...) noexcept
{
  const AAX_VHostServices* services = AAX_VHostServices::Get();
  if (!services)
    return;
  // Longer messages are cut to 511 characters plus the terminator.
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  services->Trace(priority, line);
}
