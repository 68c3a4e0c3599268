#pragma once
// HostPropertyMap: a recorded property map; keeps the properties in filing order.

#include <utility>
#include <vector>

#include "AAX_IHostPropertyMap.h"
#include "HostLog.h"

class HostPropertyMap final : public AAX_IHostPropertyMap
{
public:
  explicit HostPropertyMap(HostLog& log) noexcept : mLog(log) {}
  HostPropertyMap(const HostPropertyMap&) = delete;
  HostPropertyMap& operator=(const HostPropertyMap&) = delete;

  AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) override;

  const std::vector<std::pair<int32_t, int32_t>>& Properties() const noexcept { return mProperties; }
  // The value filed last for property; false when it was never filed.
  bool Find(int32_t property, int32_t& value) const noexcept;

private:
  HostLog& mLog;
  std::vector<std::pair<int32_t, int32_t>> mProperties;
};
