#pragma once
// Base of every format wrapper: holds the configuration record.
//
// The wrappers override the host-informing virtuals of IEditorDelegate
// (InformHostOfParamChange, Begin/EndInformHostOfParamChange,
// EditorResizeFromUI) to talk to their host.

#include <string>

#include "IPluginBase.h"
#include "IPlugStructs.h"

namespace iplug {

class IPlugAPIBase : public IPluginBase
{
public:
  explicit IPlugAPIBase(const Config& config);
  ~IPlugAPIBase() override;

  // Any thread. The record as handed to the constructor; its texts point at
  // copies owned by this object.
  const Config& GetConfig() const noexcept { return mConfig; }
  bool HasUI() const noexcept { return mConfig.plugHasUI; }

private:
  std::string mChannelIOStr;
  std::string mPluginName;
  std::string mProductName;
  std::string mMfrName;
  std::string mBundleID;
  Config mConfig;
};

} // namespace iplug
