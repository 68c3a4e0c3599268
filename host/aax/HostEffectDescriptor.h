#pragma once
// HostEffectDescriptor: a recorded effect: names, category, creation
// procedures and the components in the order they were added.

#include <memory>
#include <string>
#include <vector>

#include "AAX_IHostEffectDescriptor.h"
#include "HostComponentDescriptor.h"
#include "HostLog.h"

class HostEffectDescriptor final : public AAX_IHostEffectDescriptor
{
public:
  explicit HostEffectDescriptor(HostLog& log) noexcept : mLog(log) {}
  HostEffectDescriptor(const HostEffectDescriptor&) = delete;
  HostEffectDescriptor& operator=(const HostEffectDescriptor&) = delete;

  AAX_Result AddName(const char* name) override;
  AAX_Result AddCategory(uint32_t category) override;
  AAX_Result AddProcPtr(void* procedure, AAX_CProcPtrID procID) override;
  AAX_IHostComponentDescriptor* NewComponentDescriptor() override;
  AAX_Result AddComponent(AAX_IHostComponentDescriptor* component) override;

  const std::vector<std::string>& Names() const noexcept { return mNames; }
  const std::vector<uint32_t>& Categories() const noexcept { return mCategories; }
  // The creation procedure registered under procID, or null.
  void* Procedure(AAX_CProcPtrID procID) const noexcept;
  // Components added with AddComponent, in order.
  const std::vector<const HostComponentDescriptor*>& Components() const noexcept { return mAdded; }
  // The added component whose input stem format (property 51) is stemFormat, or null.
  const HostComponentDescriptor* ComponentForStem(uint32_t stemFormat) const noexcept;

private:
  AAX_Result Step(const std::string& step, const std::string& event);

  HostLog& mLog;
  std::vector<std::string> mNames;
  std::vector<uint32_t> mCategories;
  void* mProcedures[2] = {nullptr, nullptr};
  std::vector<std::unique_ptr<HostComponentDescriptor>> mMade;
  std::vector<const HostComponentDescriptor*> mAdded;
};
