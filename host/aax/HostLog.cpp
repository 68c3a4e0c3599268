/*
 * Counts calls per step and returns the failure planned for that occurrence, so FailAt has to run
 * before the call it targets.
 */
#include "HostLog.h"

#include <algorithm>

void HostLog::FailAt(const std::string& step, int occurrence, AAX_Result result)
{
  mFailures.emplace(step, Failure{occurrence, result});
}

AAX_Result HostLog::Count(const std::string& step)
{
  // operator[] starts a new step at 0, so its first call is number 1, as FailAt expects.
  const int call = ++mCalls[step];
  const auto range = mFailures.equal_range(step);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second.occurrence == call)
      return it->second.result;
  return AAX_SUCCESS;
}

std::vector<std::string> HostLog::EventsStartingWith(const std::string& prefix) const
{
  std::vector<std::string> found;
  for (const std::string& event : mEvents)
    if (event.compare(0, prefix.size(), prefix) == 0)
      found.push_back(event);
  return found;
}

int HostLog::CountOf(const std::string& event) const
{
  return static_cast<int>(std::count(mEvents.begin(), mEvents.end(), event));
}
