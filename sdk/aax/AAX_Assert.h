// The SDK's assertion hook and trace output. Reports go to the host's
// services when they exist and are dropped otherwise; the caller always goes
// on. Not for the audio thread (the host's services may allocate or lock).
#pragma once

#include "AAX.h"

void AAX_AssertHook(const char* file, int32_t line, const char* note, int32_t flags) noexcept;

// Writes one printf-style trace line to the host.
void AAX_Trace(AAX_ETracePriority priority, const char* format, ...) noexcept
#if defined(__GNUC__)
  __attribute__((format(printf, 2, 3)))
#endif
  ;

// Reports the condition's text when it does not hold; never stops.
#define AAX_ASSERT(condition)                                                        \
  do {                                                                               \
    if (!(condition))                                                                \
      AAX_AssertHook(__FILE__, __LINE__, #condition, AAX_eAssertFlags_Log);          \
  } while (false)
