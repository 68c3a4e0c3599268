#include "AAXEffectDescription.h"

#include <cstring>
#include <string>
#include <vector>

#include "AAXSetupFill.h"
#include "AAX_Assert.h"
#include "IPlugAAX.h"
#include "IPlugAAXGUI.h"
#include "IPlugAAXParameters.h"
#include "IPlugStructs.h"

namespace {

// Each "\n"-separated run of the plug-in name is an effect name and a package
// name; an empty run ends the list. Returns the OR of the failing additions.
AAX_Result AddNames(AAX_VCollection& collection, AAX_VEffectDescriptor& descriptor)
{
  AAX_Result err = AAX_SUCCESS;
  const std::string names(morvane::kPluginName);
  const char* run = names.c_str();
  for (;;)
  {
    const size_t length = std::strcspn(run, "\n");
    if (length == 0)
      break;
    const std::string name(run, length);
    err |= descriptor.AddName(name.c_str());
    collection.AddPackageName(name.c_str());
    const char* newline = std::strchr(run, '\n');
    if (!newline)
      break;
    run = newline + 1;
  }
  return err;
}

// One processing component per channel configuration, each with its own
// pair of type codes; takes the result accumulated so far, asserts it after
// each configuration, and returns it with the components' results ORed in.
// A failing step inside the framework's description throws
// AAX::Exception::ResultError, which leaves the description here.
AAX_Result AddComponents(AAX_VEffectDescriptor& descriptor, AAX_Result err)
{
  std::vector<iplug::IOConfig> configs;
  const int numConfigs = iplug::ParseChannelIOStr(morvane::kChannelIO, configs);
  constexpr int kNumTypeIDs = static_cast<int>(sizeof kAAXNativeTypeIDs / sizeof kAAXNativeTypeIDs[0]);
  for (int i = 0; i < numConfigs && i < kNumTypeIDs; ++i)
  {
    iplug::AAXSetupInfo setupInfo;
    FillAAXSetupInfo(configs[static_cast<size_t>(i)], kAAXNativeTypeIDs[i],
                     kAAXAudioSuiteTypeIDs[i], setupInfo);
    err |= iplug::AAX_CIPlugParameters::StaticDescribe(&descriptor, setupInfo);
    AAX_ASSERT(err == AAX_SUCCESS);
  }
  return err;
}

// The framework's two creation procedures: the effect parameters (the
// plug-in object) and the editor's GUI object.
AAX_Result AddCreationProcedures(AAX_VEffectDescriptor& descriptor)
{
  AAX_Result err = AAX_SUCCESS;
  err |= descriptor.AddProcPtr(reinterpret_cast<void*>(&iplug::IPlugAAX::Create),
                               kAAX_ProcPtrID_Create_EffectParameters);
  err |= descriptor.AddProcPtr(reinterpret_cast<void*>(&iplug::AAX_CEffectGUI_IPLUG::Create),
                               kAAX_ProcPtrID_Create_EffectGUI);
  return err;
}

} // namespace

AAX_Result DescribeAAXEffect(AAX_VCollection* collection)
{
  if (!collection)
    return AAX_ERROR_NULL_OBJECT;
  AAX_VEffectDescriptor* descriptor = collection->NewDescriptor();
  if (!descriptor)
    return AAX_ERROR_NULL_OBJECT;

  // Every step runs even after an earlier one failed; the result is the OR
  // of the failing results.
  AAX_Result err = AddNames(*collection, *descriptor);
  err |= descriptor->AddCategory(kAAXPlugInCategory);
  err = AddComponents(*descriptor, err);
  err |= AddCreationProcedures(*descriptor);

  if (err == AAX_SUCCESS)
  {
    err = collection->AddEffect(kAAXEffectID, descriptor);
    AAX_ASSERT(err == AAX_SUCCESS);
  }
  else
  {
    AAX_ASSERT(err == AAX_SUCCESS);
  }

  collection->SetManufacturerName(kAAXManufacturerName);
  collection->SetPackageVersion(static_cast<uint32_t>(morvane::kVendorVersion));
  return err;
}
