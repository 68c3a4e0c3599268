/*
 * Turns a bundle folder into a running VST3 factory and takes it down again. Open derives the
 * library path, loads it, resolves three exports, runs ModuleEntry and then asks for the factory;
 * each failure after dlopen undoes the steps already taken. The members are assigned only at the
 * end, so a failed Open leaves the object closed.
 */
#include "PluginModule.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/utsname.h>

namespace morvane::host {

using namespace Steinberg;

namespace {
bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

PluginModule::~PluginModule() { Close(); }

std::string PluginModule::LibraryPathOf(const std::string& bundlePath) {
  // On an x86_64 machine "/p/Foo.vst3/" loses its slash, gives the stem "Foo" and yields
  // "/p/Foo.vst3/Contents/x86_64-linux/Foo.so". The suffix is cut only at the very end of the
  // name.
  std::string bundle = bundlePath;
  while (bundle.size() > 1 && bundle.back() == '/') bundle.pop_back();
  const size_t slash = bundle.find_last_of('/');
  std::string stem = slash == std::string::npos ? bundle : bundle.substr(slash + 1);
  const size_t dot = stem.rfind(".vst3");
  if (dot != std::string::npos && dot + 5 == stem.size()) stem = stem.substr(0, dot);
  struct utsname u {};
  const std::string arch = uname(&u) == 0 ? u.machine : "x86_64";
  return bundle + "/Contents/" + arch + "-linux/" + stem + ".so";
}

bool PluginModule::Open(const std::string& bundlePath, std::string& error) {
  Close();
  if (!IsDirectory(bundlePath)) {
    error = "not a VST3 bundle (no such folder): " + bundlePath;
    return false;
  }
  const std::string lib = LibraryPathOf(bundlePath);
  if (!IsFile(lib)) {
    error = "not a VST3 bundle (missing " + lib + ")";
    return false;
  }
  void* handle = dlopen(lib.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* why = dlerror();
    error = std::string("cannot load module: ") + (why ? why : lib);
    return false;
  }
  using EntryFn = bool (*)(void*);
  using ExitFn = bool (*)();
  using FactoryFn = IPluginFactory* (PLUGIN_API*)();
  auto entry = reinterpret_cast<EntryFn>(dlsym(handle, "ModuleEntry"));
  auto exitFn = reinterpret_cast<ExitFn>(dlsym(handle, "ModuleExit"));
  auto getFactory = reinterpret_cast<FactoryFn>(dlsym(handle, "GetPluginFactory"));
  if (!entry || !exitFn || !getFactory) {
    dlclose(handle);
    error = "not a VST3 module (missing ModuleEntry, ModuleExit or GetPluginFactory): " + lib;
    return false;
  }
  if (!entry(handle)) {
    dlclose(handle);
    error = "the module refused to initialise (ModuleEntry returned false)";
    return false;
  }
  IPluginFactory* raw = getFactory();
  // The host queries IPluginFactory on what GetPluginFactory returned.
  auto factory = IPtr<IPluginFactory>::Query(raw);
  if (raw) raw->release();
  if (!factory) {
    // ModuleEntry has succeeded by now, so ModuleExit must balance it before unloading.
    exitFn();
    dlclose(handle);
    error = "the module's GetPluginFactory gave no factory";
    return false;
  }
  mHandle = handle;
  mModuleExit = exitFn;
  mFactory = factory;
  mLibraryPath = lib;
  return true;
}

void PluginModule::Close() {
  // The factory's code lives in the shared object, so it is released before ModuleExit and
  // dlclose. The null checks make repeated calls harmless.
  mFactory.reset();
  if (mModuleExit) mModuleExit();
  mModuleExit = nullptr;
  if (mHandle) dlclose(mHandle);
  mHandle = nullptr;
  mLibraryPath.clear();
}

}  // namespace morvane::host
