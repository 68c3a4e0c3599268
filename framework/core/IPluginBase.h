#pragma once
// Plug-in identity, presets and the state chunk of the parameters.
//
// Constructed once per plug-in object from the configuration record; the
// identity never changes afterwards. The state hooks run on the thread on
// which the host saves or restores state.

#include <string>
#include <vector>

#include "IByteChunk.h"
#include "IGEditorDelegate.h"
#include "IPlugStructs.h"

namespace iplug {

// A factory preset slot; the product defines none, so each stays uninitialised.
struct IPreset
{
  bool mInitialized = false;
  std::string mName = "empty";
  IByteChunk mChunk;
};

class IPluginBase : public IGEditorDelegate
{
public:
  IPluginBase(int nParams, int nPresets, const Config& config);
  ~IPluginBase() override;

  // Any thread: identity values copied from the configuration record.
  const char* GetPluginName() const noexcept { return mPluginName.c_str(); }
  const char* GetProductName() const noexcept { return mProductName.c_str(); }
  const char* GetMfrName() const noexcept { return mMfrName.c_str(); }
  const char* GetBundleID() const noexcept { return mBundleID.c_str(); }
  int GetPluginVersion() const noexcept { return mVersion; }
  int GetUniqueID() const noexcept { return mUniqueID; }
  int GetMfrID() const noexcept { return mMfrID; }
  bool DoesStateChunks() const noexcept { return mStateChunks; }
  EIPlugPluginType GetPluginType() const noexcept { return mPluginType; }

  int NPresets() const noexcept { return static_cast<int>(mPresets.size()); }
  // nullptr when idx names no preset.
  const char* GetPresetName(int idx) const noexcept;
  const IPreset* GetPreset(int idx) const noexcept;

  // State thread. Appends every parameter's value as a double, index 0 first;
  // true when every append succeeded.
  bool SerializeParams(IByteChunk& chunk) const;
  // State thread. Reads one double per parameter from startPos while the
  // position stays valid: each value is brought onto its step and into range;
  // a value that is not finite is ignored (the parameter keeps its value); the
  // parameter at which the chunk ends takes 0 brought into range and later
  // ones keep their values. Then delivers every parameter, in index order, to
  // OnParamChange(i, kPresetRecall). Returns the position after the last
  // value read, or -1 when the chunk ended first.
  int UnserializeParams(const IByteChunk& chunk, int startPos);

  // State thread; default: SerializeParams.
  virtual bool WriteStateChunk(IByteChunk& chunk) const;
  // State thread; default: UnserializeParams. Returns the new position or -1.
  virtual int ReadStateChunk(const IByteChunk& chunk, int startPos);

private:
  std::string mPluginName;
  std::string mProductName;
  std::string mMfrName;
  std::string mBundleID;
  int mVersion = 0;
  int mUniqueID = 0;
  int mMfrID = 0;
  bool mStateChunks = false;
  EIPlugPluginType mPluginType = kEffect;
  std::vector<IPreset> mPresets;
};

} // namespace iplug
