#pragma once
// HostServices: the test host's assertion and trace services; both are
// recorded in the host log ("Assert <condition>", "Trace <line>").

#include "AAX_IHostServices.h"
#include "HostLog.h"

class HostServices final : public AAX_IHostServices
{
public:
  explicit HostServices(HostLog& log) noexcept : mLog(log) {}
  HostServices(const HostServices&) = delete;
  HostServices& operator=(const HostServices&) = delete;

  AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note,
                                 int32_t flags) override;
  AAX_Result Trace(int32_t priority, const char* message) override;

private:
  HostLog& mLog;
};
