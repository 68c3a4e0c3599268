/*
 * Logs every attempt but appends only accepted properties, leaving duplicates in the list for Find
 * to resolve.
 */
#include "HostPropertyMap.h"

#include <string>

AAX_Result HostPropertyMap::AddProperty(AAX_EProperty property, AAX_CPropertyValue value)
{
  const AAX_Result result = mLog.Count("AddProperty");
  std::string event = "AddProperty " + std::to_string(static_cast<int32_t>(property)) + " " +
                      std::to_string(value);
  if (result != AAX_SUCCESS)
  {
    mLog.Record(event + " [failed]");
    return result;
  }
  mLog.Record(event);
  mProperties.emplace_back(static_cast<int32_t>(property), value);
  return AAX_SUCCESS;
}

bool HostPropertyMap::Find(int32_t property, int32_t& value) const noexcept
{
  bool found = false;
  // The scan runs to the end so that a later duplicate wins: 51 filed as 1 and then as 2 yields 2.
  for (const auto& entry : mProperties)
    if (entry.first == property)
    {
      value = entry.second;
      found = true;
    }
  return found;
}
