// Host side of a component's property map: the host implements it, the
// module reaches it through AAX_VPropertyMap.
#pragma once

#include "AAX.h"

class AAX_IHostPropertyMap
{
public:
  virtual ~AAX_IHostPropertyMap() = default;
  // Files one property; a later filing of the same property replaces it.
  virtual AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) = 0;
};
