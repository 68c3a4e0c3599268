/*
 * Copies the plug-in's identity out of the configuration record and saves or restores the
 * parameter values as a plain run of doubles. WriteStateChunk and ReadStateChunk are the
 * overridable entries and by default hand over to SerializeParams and UnserializeParams. That data
 * carries no count and no names, so values are matched to parameters by index order alone.
 */
#include "IPluginBase.h"


namespace iplug {

namespace {
// Constructing a std::string from a null pointer is undefined, so a null text becomes "" first.
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }
} // namespace

IPluginBase::IPluginBase(int nParams, int nPresets, const Config& config)
  : IGEditorDelegate(nParams)
  , mPluginName(OrEmpty(config.pluginName))
  , mProductName(OrEmpty(config.productName))
  , mMfrName(OrEmpty(config.mfrName))
  , mBundleID(OrEmpty(config.bundleID))
  , mVersion(config.vendorVersion)
  , mUniqueID(config.uniqueID)
  , mMfrID(config.mfrID)
  , mStateChunks(config.plugDoesChunks)
  , mPluginType(static_cast<EIPlugPluginType>(config.plugType))
  , mPresets(static_cast<size_t>(nPresets > 0 ? nPresets : 0))
{
}

IPluginBase::~IPluginBase() = default;

const char* IPluginBase::GetPresetName(int idx) const noexcept
{
  const IPreset* preset = GetPreset(idx);
  return preset != nullptr ? preset->mName.c_str() : nullptr;
}

const IPreset* IPluginBase::GetPreset(int idx) const noexcept
{
  return (idx >= 0 && idx < NPresets()) ? &mPresets[static_cast<size_t>(idx)] : nullptr;
}

bool IPluginBase::SerializeParams(IByteChunk& chunk) const
{
  bool ok = true;
  for (int i = 0; i < NParams(); ++i)
  {
    const double value = GetParam(i)->Value();
    const int before = chunk.Size();
    // Put stands left of && so that it still runs after an earlier append has failed.
    ok = (chunk.Put(&value) == before + static_cast<int>(sizeof(double))) && ok;
  }
  return ok;
}

int IPluginBase::UnserializeParams(const IByteChunk& chunk, int startPos)
{
  int pos = startPos;
  for (int i = 0; i < NParams() && pos >= 0; ++i)
  {
    double value = 0.0;
    pos = chunk.Get(&value, pos);
    // Set brings an infinity into range like any value beyond it and
    // ignores a NaN, so only a NaN keeps the current value.
    GetParam(i)->Set(value);
  }
  // A separate loop, so the first OnParamChange call already finds all values restored; it also
  // runs when the chunk ended early.
  for (int i = 0; i < NParams(); ++i)
    OnParamChange(i, kPresetRecall);
  return pos;
}

bool IPluginBase::WriteStateChunk(IByteChunk& chunk) const
{
  return SerializeParams(chunk);
}

int IPluginBase::ReadStateChunk(const IByteChunk& chunk, int startPos)
{
  return UnserializeParams(chunk, startPos);
}

} // namespace iplug
