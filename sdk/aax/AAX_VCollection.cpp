/*
 * Forwards registration calls to the host's collection and wraps the descriptors it returns;
 * AddEffect unwraps them again for the host.
 */
#include "AAX_VCollection.h"

AAX_VEffectDescriptor* AAX_VCollection::NewDescriptor()
{
  AAX_IHostEffectDescriptor* host = mHost->NewDescriptor();
  if (!host)
    return nullptr;
  // The vector holds pointers, so its growth moves no descriptor and those returned earlier stay
  // valid while the collection lives.
  mDescriptors.push_back(std::make_unique<AAX_VEffectDescriptor>(host));
  return mDescriptors.back().get();
}

AAX_Result AAX_VCollection::AddEffect(const char* effectID, AAX_VEffectDescriptor* descriptor)
{
  if (!descriptor)
    return AAX_ERROR_NULL_OBJECT;
  return mHost->AddEffect(effectID, descriptor->Host());
}

AAX_Result AAX_VCollection::SetManufacturerName(const char* name)
{
  return mHost->SetManufacturerName(name);
}

AAX_Result AAX_VCollection::AddPackageName(const char* name) { return mHost->AddPackageName(name); }

AAX_Result AAX_VCollection::SetPackageVersion(uint32_t version)
{
  return mHost->SetPackageVersion(version);
}
