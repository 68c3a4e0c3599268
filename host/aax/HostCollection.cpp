/*
 * Receives a plug-in's registration calls and keeps what they declare. Each call first passes
 * through Step, which logs it and may make it fail; on failure the method returns before storing
 * anything. Descriptors stay owned by the collection, and registered effects refer to them by
 * pointer.
 */
#include "HostCollection.h"

AAX_Result HostCollection::Step(const std::string& step, const std::string& event)
{
  // The result is looked up by the bare step name, while the log line also carries the arguments,
  // so "AddEffect" covers every effect ID.
  const AAX_Result result = mLog.Count(step);
  mLog.Record(result == AAX_SUCCESS ? event : event + " [failed]");
  return result;
}

AAX_IHostEffectDescriptor* HostCollection::NewDescriptor()
{
  if (Step("NewDescriptor", "NewDescriptor") != AAX_SUCCESS)
    return nullptr;
  mMade.push_back(std::make_unique<HostEffectDescriptor>(mLog));
  // The vector owns the descriptor through a unique_ptr, so this pointer stays valid when the
  // vector grows.
  return mMade.back().get();
}

AAX_Result HostCollection::AddEffect(const char* effectID, AAX_IHostEffectDescriptor* descriptor)
{
  const std::string id = effectID ? effectID : "";
  const AAX_Result result = Step("AddEffect", "AddEffect " + id);
  if (result != AAX_SUCCESS)
    return result;
  // Comparing with the collection's own descriptors recovers the concrete type without a cast. A
  // pointer made elsewhere adds no effect.
  for (const auto& made : mMade)
    if (made.get() == descriptor)
      mEffects.push_back(Effect{id, made.get()});
  return AAX_SUCCESS;
}

AAX_Result HostCollection::SetManufacturerName(const char* name)
{
  const std::string text = name ? name : "";
  const AAX_Result result = Step("SetManufacturerName", "SetManufacturerName " + text);
  if (result == AAX_SUCCESS)
  {
    mManufacturerNameSet = true;
    mManufacturerName = text;
  }
  return result;
}

AAX_Result HostCollection::AddPackageName(const char* name)
{
  const std::string text = name ? name : "";
  const AAX_Result result = Step("AddPackageName", "AddPackageName " + text);
  if (result == AAX_SUCCESS)
    mPackageNames.push_back(text);
  return result;
}

AAX_Result HostCollection::SetPackageVersion(uint32_t version)
{
  const AAX_Result result = Step("SetPackageVersion", "SetPackageVersion " + std::to_string(version));
  if (result == AAX_SUCCESS)
  {
    // The flag tells a version of 0 apart from one that was never set.
    mPackageVersionSet = true;
    mPackageVersion = version;
  }
  return result;
}
