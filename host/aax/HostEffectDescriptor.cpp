/*
 * Records one effect's description, with Step logging failed calls as well as accepted ones.
 * Components pass through two stages: NewComponentDescriptor creates one and keeps it in mMade,
 * then AddComponent lists it in mAdded. ComponentForStem searches only the second list, so a
 * component that was made but not added is not found.
 */
#include "HostEffectDescriptor.h"

AAX_Result HostEffectDescriptor::Step(const std::string& step, const std::string& event)
{
  const AAX_Result result = mLog.Count(step);
  mLog.Record(result == AAX_SUCCESS ? event : event + " [failed]");
  return result;
}

AAX_Result HostEffectDescriptor::AddName(const char* name)
{
  const std::string text = name ? name : "";
  const AAX_Result result = Step("AddName", "AddName " + text);
  if (result == AAX_SUCCESS)
    mNames.push_back(text);
  return result;
}

AAX_Result HostEffectDescriptor::AddCategory(uint32_t category)
{
  const AAX_Result result = Step("AddCategory", "AddCategory " + std::to_string(category));
  if (result == AAX_SUCCESS)
    mCategories.push_back(category);
  return result;
}

AAX_Result HostEffectDescriptor::AddProcPtr(void* procedure, AAX_CProcPtrID procID)
{
  const AAX_Result result = Step("AddProcPtr", "AddProcPtr " + std::to_string(procID));
  // The range check keeps the write inside the two-slot array; an id of 2 is logged but not
  // stored.
  if (result == AAX_SUCCESS && procID >= 0 && procID < 2)
    mProcedures[procID] = procedure;
  return result;
}

void* HostEffectDescriptor::Procedure(AAX_CProcPtrID procID) const noexcept
{
  return procID >= 0 && procID < 2 ? mProcedures[procID] : nullptr;
}

AAX_IHostComponentDescriptor* HostEffectDescriptor::NewComponentDescriptor()
{
  if (Step("NewComponentDescriptor", "NewComponentDescriptor") != AAX_SUCCESS)
    return nullptr;
  mMade.push_back(std::make_unique<HostComponentDescriptor>(mLog));
  return mMade.back().get();
}

AAX_Result HostEffectDescriptor::AddComponent(AAX_IHostComponentDescriptor* component)
{
  const AAX_Result result = Step("AddComponent", "AddComponent");
  if (result != AAX_SUCCESS)
    return result;
  // Matched by address against the components made here; adding one twice lists it twice.
  for (const auto& made : mMade)
    if (made.get() == component)
      mAdded.push_back(made.get());
  return AAX_SUCCESS;
}

const HostComponentDescriptor* HostEffectDescriptor::ComponentForStem(uint32_t stemFormat) const noexcept
{
  for (const HostComponentDescriptor* component : mAdded)
  {
    int32_t value = 0;
    // ProcessProperties can be null, so it is tested before Find. The first added match wins.
    if (component->ProcessProperties() &&
        component->ProcessProperties()->Find(AAX_eProperty_InputStemFormat, value) &&
        static_cast<uint32_t>(value) == stemFormat)
      return component;
  }
  return nullptr;
}
