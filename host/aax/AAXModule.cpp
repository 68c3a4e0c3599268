/*
 * Wraps the platform's library loader and forwards calls to the exports of one loaded module. Load
 * must succeed first: it resolves every export before setting mHandle, and that handle is what the
 * other methods test before using a function pointer. Startup records whether the module accepted
 * the services, which tells the destructor whether a shutdown is still owed before unloading.
 */
#include "AAXModule.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

void* OpenLibrary(const std::string& path, std::string& error)
{
#if defined(_WIN32)
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module)
    error = "LoadLibrary failed with error " + std::to_string(GetLastError());
  return reinterpret_cast<void*>(module);
#else
  // RTLD_NOW makes unresolved function references fail here, with a message, and not at a later
  // call. RTLD_LOCAL keeps the module's symbols from being used to resolve libraries loaded
  // afterwards.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
  {
    const char* message = dlerror();
    error = message ? message : "dlopen failed";
  }
  return handle;
#endif
}

void CloseLibrary(void* handle)
{
#if defined(_WIN32)
  FreeLibrary(reinterpret_cast<HMODULE>(handle));
#else
  dlclose(handle);
#endif
}

void* FindSymbol(void* handle, const char* name)
{
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle), name));
#else
  return dlsym(handle, name);
#endif
}

// Proc is deduced from the member passed in, so the address is cast to that export's own
// signature. When the symbol is missing, proc keeps its old value.
template <typename Proc>
bool Resolve(void* handle, const char* name, Proc& proc, std::string& error)
{
  void* symbol = FindSymbol(handle, name);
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
  // The shutdown function is code inside the library, so it has to run before the library is
  // closed.
  if (mStarted)
    Shutdown();
  if (mHandle)
    CloseLibrary(mHandle);
}

bool AAXModule::Load(const std::string& path, std::string& error)
{
  if (mHandle)
  {
    error = "a module is already loaded";
    return false;
  }
  void* handle = OpenLibrary(path, error);
  if (!handle)
    return false;
  // The chain stops at the first missing export, so error names that one. Pointers resolved before
  // it dangle once the library is closed, but mHandle is still null and keeps the methods from
  // calling them.
  if (!Resolve(handle, "ACFStartup", mStartup, error) ||
      !Resolve(handle, "ACFShutdown", mShutdown, error) ||
      !Resolve(handle, "ACFRegisterPlugin", mRegisterPlugin, error) ||
      !Resolve(handle, "ACFRegisterComponent", mRegisterComponent, error) ||
      !Resolve(handle, "ACFGetClassFactory", mGetClassFactory, error) ||
      !Resolve(handle, "ACFCanUnloadNow", mCanUnloadNow, error) ||
      !Resolve(handle, "ACFGetSDKVersion", mGetSDKVersion, error))
  {
    CloseLibrary(handle);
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
  // A refused startup leaves this false, so the destructor unloads without calling Shutdown.
  mStarted = result == AAX_SUCCESS;
  return result;
}

AAX_Result AAXModule::Shutdown()
{
  if (!mHandle)
    return AAX_ERROR_NOT_INITIALIZED;
  // Cleared before the call and whatever its result, so the destructor does not shut the module
  // down a second time.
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
  // Only passes on the module's answer; unloading does not depend on it.
  return mHandle ? mCanUnloadNow() : AAX_ERROR_NOT_INITIALIZED;
}

AAX_Result AAXModule::GetSDKVersion(uint64_t* version) const
{
  return mHandle ? mGetSDKVersion(version) : AAX_ERROR_NOT_INITIALIZED;
}

void* AAXModule::Symbol(const char* name) const
{
  return mHandle ? FindSymbol(mHandle, name) : nullptr;
}
