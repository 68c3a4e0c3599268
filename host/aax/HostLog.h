#pragma once
// HostLog: the test host's ordered record of every call the module makes on
// the host's collection, descriptors, property maps and services, and the
// switch that makes a chosen call fail.
//
// Events are texts such as "AddName Morvane", "AddProperty 51 65538",
// "Assert err == AAX_SUCCESS" or "Trace AAXRegisterPlugin exception caught: ...";
// a call that was made to fail is recorded with " [failed]" appended.

#include <map>
#include <string>
#include <vector>

#include "AAX.h"

class HostLog final
{
public:
  HostLog() = default;
  HostLog(const HostLog&) = delete;
  HostLog& operator=(const HostLog&) = delete;

  // Makes the occurrence-th call (1 = first) of step fail with result; for a
  // step that returns an object ("NewDescriptor", "NewComponentDescriptor",
  // "NewPropertyMap") the failure is a null object.
  void FailAt(const std::string& step, int occurrence, AAX_Result result);

  // Counts one call of step; returns the injected result for it or AAX_SUCCESS.
  AAX_Result Count(const std::string& step);

  void Record(const std::string& event) { mEvents.push_back(event); }
  const std::vector<std::string>& Events() const noexcept { return mEvents; }
  // Events that start with prefix, in order.
  std::vector<std::string> EventsStartingWith(const std::string& prefix) const;
  // Number of events equal to event.
  int CountOf(const std::string& event) const;

private:
  struct Failure
  {
    int occurrence;
    AAX_Result result;
  };
  std::vector<std::string> mEvents;
  std::map<std::string, int> mCalls;
  std::multimap<std::string, Failure> mFailures;
};
