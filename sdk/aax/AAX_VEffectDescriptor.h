// AAX_VEffectDescriptor: the module's view of one host effect descriptor.
// Owned by the AAX_VCollection that made it; owns the component descriptors
// it makes. Host's registration thread.
#pragma once

#include <memory>
#include <vector>

#include "AAX.h"
#include "AAX_IHostEffectDescriptor.h"
#include "AAX_VComponentDescriptor.h"

class AAX_VEffectDescriptor final
{
public:
  explicit AAX_VEffectDescriptor(AAX_IHostEffectDescriptor* host) noexcept : mHost(host) {}
  AAX_VEffectDescriptor(const AAX_VEffectDescriptor&) = delete;
  AAX_VEffectDescriptor& operator=(const AAX_VEffectDescriptor&) = delete;

  AAX_Result AddName(const char* name);
  AAX_Result AddCategory(uint32_t category);
  // Also remembers an accepted creation procedure for ACFGetClassFactory.
  AAX_Result AddProcPtr(void* procedure, AAX_CProcPtrID procID);
  // A new component descriptor, or null when the host gives none.
  AAX_VComponentDescriptor* NewComponentDescriptor();
  AAX_Result AddComponent(AAX_VComponentDescriptor* component);

  AAX_IHostEffectDescriptor* Host() const noexcept { return mHost; }

  // The creation procedure last accepted under procID (0 or 1), or null.
  static void* RegisteredProcedure(AAX_CProcPtrID procID) noexcept;

private:
  AAX_IHostEffectDescriptor* mHost;
  std::vector<std::unique_ptr<AAX_VComponentDescriptor>> mComponents;
};
