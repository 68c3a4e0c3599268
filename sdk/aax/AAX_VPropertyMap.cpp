/*
 * Hands each property directly to the host's map and keeps no copy.
 */
#include "AAX_VPropertyMap.h"

AAX_Result AAX_VPropertyMap::AddProperty(AAX_EProperty property, AAX_CPropertyValue value)
{
  return mHost->AddProperty(property, value);
}
