// Host side of the collection that a registration fills.
#pragma once

#include "AAX.h"
#include "AAX_IHostEffectDescriptor.h"

class AAX_IHostCollection
{
public:
  virtual ~AAX_IHostCollection() = default;
  // A new effect descriptor owned by the collection, or null.
  virtual AAX_IHostEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddEffect(const char* effectID, AAX_IHostEffectDescriptor* descriptor) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
};
