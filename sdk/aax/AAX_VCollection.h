// AAX_VCollection: the module's view of the host's collection during one
// registration. Owns the effect descriptors it makes. Host's registration
// thread.
#pragma once

#include <memory>
#include <vector>

#include "AAX.h"
#include "AAX_IHostCollection.h"
#include "AAX_VEffectDescriptor.h"

class AAX_VCollection final
{
public:
  explicit AAX_VCollection(AAX_IHostCollection* host) noexcept : mHost(host) {}
  AAX_VCollection(const AAX_VCollection&) = delete;
  AAX_VCollection& operator=(const AAX_VCollection&) = delete;

  // A new effect descriptor, or null when the host gives none.
  AAX_VEffectDescriptor* NewDescriptor();
  AAX_Result AddEffect(const char* effectID, AAX_VEffectDescriptor* descriptor);
  AAX_Result SetManufacturerName(const char* name);
  AAX_Result AddPackageName(const char* name);
  AAX_Result SetPackageVersion(uint32_t version);

private:
  AAX_IHostCollection* mHost;
  std::vector<std::unique_ptr<AAX_VEffectDescriptor>> mDescriptors;
};
