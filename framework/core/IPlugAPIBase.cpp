/*
 * Copies the configuration texts into the object and points its record at those copies.
 */
#include "IPlugAPIBase.h"

namespace iplug {

namespace {
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }
} // namespace

IPlugAPIBase::IPlugAPIBase(const Config& config)
  : IPluginBase(config.nParams, config.nPresets, config)
  , mChannelIOStr(OrEmpty(config.channelIOStr))
  , mPluginName(OrEmpty(config.pluginName))
  , mProductName(OrEmpty(config.productName))
  , mMfrName(OrEmpty(config.mfrName))
  , mBundleID(OrEmpty(config.bundleID))
  , mConfig(config)
{
  // mConfig still holds the caller's pointers here; without these lines GetConfig would depend on
  // how long the caller's strings live.
  mConfig.channelIOStr = mChannelIOStr.c_str();
  mConfig.pluginName = mPluginName.c_str();
  mConfig.productName = mProductName.c_str();
  mConfig.mfrName = mMfrName.c_str();
  mConfig.bundleID = mBundleID.c_str();
}

IPlugAPIBase::~IPlugAPIBase() = default;

} // namespace iplug
