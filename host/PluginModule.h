#pragma once
// A loaded VST3 module, reached exactly as a DAW reaches it: the bundle's
// shared object is opened with dlopen, ModuleEntry is called with the handle,
// and GetPluginFactory hands out the factory. Closing releases the factory,
// calls ModuleExit and unloads the shared object.

#include <string>

#include "vst3/IPtr.h"
#include "vst3/PluginFactory.h"

namespace morvane::host {

class PluginModule final {
 public:
  PluginModule() = default;
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;
  ~PluginModule();

  // Opens BUNDLE.vst3 (the folder; its Contents/<arch>-linux/BUNDLE.so is
  // loaded). False with a one-line reason in error when it is not a VST3 module.
  bool Open(const std::string& bundlePath, std::string& error);
  void Close();

  Steinberg::IPluginFactory* Factory() const { return mFactory.get(); }
  // The shared object that was loaded.
  const std::string& LibraryPath() const { return mLibraryPath; }
  // The shared object inside a bundle folder, by the bundle layout rule.
  static std::string LibraryPathOf(const std::string& bundlePath);

 private:
  void* mHandle = nullptr;
  bool (*mModuleExit)() = nullptr;
  Steinberg::IPtr<Steinberg::IPluginFactory> mFactory;
  std::string mLibraryPath;
};

}  // namespace morvane::host
