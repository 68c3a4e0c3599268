#pragma once
// HostServices: the test host's assertion and trace services; both are
// recorded in the host log ("Assert <condition>", "Trace <line>").

#include <string>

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

  // Source file, line and flags of the latest assertion report.
  const std::string& LastAssertFile() const noexcept { return mLastAssertFile; }
  int32_t LastAssertLine() const noexcept { return mLastAssertLine; }
  int32_t LastAssertFlags() const noexcept { return mLastAssertFlags; }

private:
  HostLog& mLog;
  std::string mLastAssertFile;
  int32_t mLastAssertLine = 0;
  int32_t mLastAssertFlags = 0;
};
