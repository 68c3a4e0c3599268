/*
 * Forwards an effect's description to the host and wraps the components it creates. Accepted
 * creation procedures also go into a module-wide table, which outlives the descriptors so that
 * they can be looked up after registration.
 */
#include "AAX_VEffectDescriptor.h"

#include <atomic>

namespace {
constexpr int kNumProcIDs = 2;
// Shared by all descriptors and indexed by procID; a later accepted procedure replaces the earlier
// one.
std::atomic<void*> gProcedures[kNumProcIDs] = {};
} // namespace

AAX_Result AAX_VEffectDescriptor::AddName(const char* name) { return mHost->AddName(name); }

AAX_Result AAX_VEffectDescriptor::AddCategory(uint32_t category)
{
  return mHost->AddCategory(category);
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr(void* procedure, AAX_CProcPtrID procID)
{
  const AAX_Result result = mHost->AddProcPtr(procedure, procID);
  // Recorded only once the host has accepted it. An identifier such as 2 still reaches the host
  // but has no slot here.
  if (result == AAX_SUCCESS && procID >= 0 && procID < kNumProcIDs)
    gProcedures[procID].store(procedure);
  return result;
}

AAX_VComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor()
{
  AAX_IHostComponentDescriptor* host = mHost->NewComponentDescriptor();
  if (!host)
    return nullptr;
  mComponents.push_back(std::make_unique<AAX_VComponentDescriptor>(host));
  return mComponents.back().get();
}

AAX_Result AAX_VEffectDescriptor::AddComponent(AAX_VComponentDescriptor* component)
{
  if (!component)
    return AAX_ERROR_NULL_OBJECT;
  return mHost->AddComponent(component->Host());
}

void* AAX_VEffectDescriptor::RegisteredProcedure(AAX_CProcPtrID procID) noexcept
{
  if (procID < 0 || procID >= kNumProcIDs)
    return nullptr;
  return gProcedures[procID].load();
}
