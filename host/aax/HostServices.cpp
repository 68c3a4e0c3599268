/*
 * Turns assertion and trace calls into log events, null texts becoming empty, and keeps the file,
 * line and flags of the latest assertion.
 */
#include "HostServices.h"

#include <string>

AAX_Result HostServices::HandleAssertFailure(const char* file, int32_t line, const char* note,
                                             int32_t flags)
{
  mLog.Record(std::string("Assert ") + (note ? note : ""));
  mLastAssertFile = file ? file : "";
  mLastAssertLine = line;
  mLastAssertFlags = flags;
  return AAX_SUCCESS;
}

AAX_Result HostServices::Trace(int32_t /*priority*/, const char* message)
{
  mLog.Record(std::string("Trace ") + (message ? message : ""));
  return AAX_SUCCESS;
}
