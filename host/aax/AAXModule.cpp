#include "AAXModule.h"

#include <dlfcn.h>

namespace {

template <typename Proc>
bool Resolve(void* handle, const char* name, Proc& proc, std::string& error)
{
  void* symbol = dlsym(handle, name);
  if (!symbol)
  {
    error = std::string("missing export ") + name;
    return false;
  }
  proc = reinterpret_cast<Proc>(symbol);
  return true;
}

} // namespace

AAXModule::~AAXModule()
{
  if (mStarted)
    Shutdown();
  if (mHandle)
    dlclose(mHandle);
}

bool AAXModule::Load(const std::string& path, std::string& error)
{
  if (mHandle)
  {
    error = "a module is already loaded";
    return false;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
  {
    const char* message = dlerror();
    error = message ? message : "dlopen failed";
    return false;
  }
  if (!Resolve(handle, "ACFStartup", mStartup, error) ||
      !Resolve(handle, "ACFShutdown", mShutdown, error) ||
      !Resolve(handle, "ACFRegisterPlugin", mRegisterPlugin, error) ||
      !Resolve(handle, "ACFRegisterComponent", mRegisterComponent, error) ||
      !Resolve(handle, "ACFGetClassFactory", mGetClassFactory, error) ||
      !Resolve(handle, "ACFCanUnloadNow", mCanUnloadNow, error) ||
      !Resolve(handle, "ACFGetSDKVersion", mGetSDKVersion, error))
  {
    dlclose(handle);
    return false;
  }
  mHandle = handle;
  return true;
}

AAX_Result AAXModule::Startup(AAX_IHostServices* services)
{
  if (!mHandle)
    return AAX_ERROR_NOT_INITIALIZED;
  const AAX_Result result = mStartup(services);
  mStarted = result == AAX_SUCCESS;
  return result;
}

AAX_Result AAXModule::Shutdown()
{
  if (!mHandle)
    return AAX_ERROR_NOT_INITIALIZED;
  mStarted = false;
  return mShutdown();
}

AAX_Result AAXModule::RegisterPlugin(AAX_IHostCollection* collection) const
{
  return mHandle ? mRegisterPlugin(collection) : AAX_ERROR_NOT_INITIALIZED;
}

AAX_Result AAXModule::RegisterComponent(AAX_IHostCollection* collection, uint32_t index) const
{
  return mHandle ? mRegisterComponent(collection, index) : AAX_ERROR_NOT_INITIALIZED;
}

AAX_Result AAXModule::GetClassFactory(AAX_CProcPtrID procID, void** procedure) const
{
  return mHandle ? mGetClassFactory(procID, procedure) : AAX_ERROR_NOT_INITIALIZED;
}

AAX_Result AAXModule::CanUnloadNow() const
{
  return mHandle ? mCanUnloadNow() : AAX_ERROR_NOT_INITIALIZED;
}

AAX_Result AAXModule::GetSDKVersion(uint64_t* version) const
{
  return mHandle ? mGetSDKVersion(version) : AAX_ERROR_NOT_INITIALIZED;
}

void* AAXModule::Symbol(const char* name) const
{
  return mHandle ? dlsym(mHandle, name) : nullptr;
}
