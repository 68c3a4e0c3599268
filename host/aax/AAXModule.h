#pragma once
// AAXModule: an AAX module loaded (dlopen, or LoadLibrary on Windows) and seen only through its seven
// exports, as a host sees it. Startup hands the module the host's services;
// the destructor shuts the module down (when started) and unloads it.

#include <string>

#include "AAX_Exports.h"

class AAXModule final
{
public:
  AAXModule() = default;
  ~AAXModule();
  AAXModule(const AAXModule&) = delete;
  AAXModule& operator=(const AAXModule&) = delete;

  // Loads the module and resolves the seven exports; false with a message
  // in error when the file cannot be loaded or an export is missing.
  bool Load(const std::string& path, std::string& error);
  bool Loaded() const noexcept { return mHandle != nullptr; }

  AAX_Result Startup(AAX_IHostServices* services);
  AAX_Result Shutdown();
  AAX_Result RegisterPlugin(AAX_IHostCollection* collection) const;
  AAX_Result RegisterComponent(AAX_IHostCollection* collection, uint32_t index) const;
  AAX_Result GetClassFactory(AAX_CProcPtrID procID, void** procedure) const;
  AAX_Result CanUnloadNow() const;
  AAX_Result GetSDKVersion(uint64_t* version) const;

  // Any symbol of the module, or null (for checking what it exports).
  void* Symbol(const char* name) const;

private:
  void* mHandle = nullptr;
  bool mStarted = false;
  ACFStartupProc mStartup = nullptr;
  ACFShutdownProc mShutdown = nullptr;
  ACFRegisterPluginProc mRegisterPlugin = nullptr;
  ACFRegisterComponentProc mRegisterComponent = nullptr;
  ACFGetClassFactoryProc mGetClassFactory = nullptr;
  ACFCanUnloadNowProc mCanUnloadNow = nullptr;
  ACFGetSDKVersionProc mGetSDKVersion = nullptr;
};
