// AAX_VPropertyMap: the module's view of a host property map. Owned by the
// AAX_VComponentDescriptor that made it. Host's registration thread.
#pragma once

#include "AAX.h"
#include "AAX_IHostPropertyMap.h"

class AAX_VPropertyMap final
{
public:
  explicit AAX_VPropertyMap(AAX_IHostPropertyMap* host) noexcept : mHost(host) {}
  AAX_VPropertyMap(const AAX_VPropertyMap&) = delete;
  AAX_VPropertyMap& operator=(const AAX_VPropertyMap&) = delete;

  AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value);
  AAX_IHostPropertyMap* Host() const noexcept { return mHost; }

private:
  AAX_IHostPropertyMap* mHost;
};
