#pragma once
// HostCollection: the test host's collection for one registration. Records
// the effects added, the package names, the manufacturer name and the
// package version, and every call in the shared HostLog.

#include <memory>
#include <string>
#include <vector>

#include "AAX_IHostCollection.h"
#include "HostEffectDescriptor.h"
#include "HostLog.h"

class HostCollection final : public AAX_IHostCollection
{
public:
  struct Effect
  {
    std::string id;
    const HostEffectDescriptor* descriptor;
  };

  explicit HostCollection(HostLog& log) noexcept : mLog(log) {}
  HostCollection(const HostCollection&) = delete;
  HostCollection& operator=(const HostCollection&) = delete;

  AAX_IHostEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IHostEffectDescriptor* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;

  const std::vector<Effect>& Effects() const noexcept { return mEffects; }
  // Descriptors made, whether or not they were added as an effect.
  size_t DescriptorsMade() const noexcept { return mMade.size(); }
  const HostEffectDescriptor* DescriptorMade(size_t i) const noexcept { return mMade[i].get(); }
  const std::vector<std::string>& PackageNames() const noexcept { return mPackageNames; }
  bool ManufacturerNameSet() const noexcept { return mManufacturerNameSet; }
  const std::string& ManufacturerName() const noexcept { return mManufacturerName; }
  bool PackageVersionSet() const noexcept { return mPackageVersionSet; }
  uint32_t PackageVersion() const noexcept { return mPackageVersion; }

private:
  AAX_Result Step(const std::string& step, const std::string& event);

  HostLog& mLog;
  std::vector<std::unique_ptr<HostEffectDescriptor>> mMade;
  std::vector<Effect> mEffects;
  std::vector<std::string> mPackageNames;
  bool mManufacturerNameSet = false;
  std::string mManufacturerName;
  bool mPackageVersionSet = false;
  uint32_t mPackageVersion = 0;
};
