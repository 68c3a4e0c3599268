// The VST3 module's factory export: factory information and the class record
// of the single audio-effect class.

#include <cstring>

#include "CreatePluginInstance.h"
#include "MorvaneIdentity.h"
#include "vst3/CPluginFactory.h"
#include "vst3/TextCopy.h"

using namespace Steinberg;

namespace {

// Class identifier: eight fixed bytes, then the maker code and the plug-in
// code as ASCII in reading order (the same 16 bytes on every platform: the
// class record carries them as raw bytes).
constexpr unsigned char Byte(const char (&code)[5], int i) { return static_cast<unsigned char>(code[i]); }
using morvane::kMfrCode;
using morvane::kPluginCode;
constexpr unsigned char kClassId[16] = {
  0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
  Byte(kMfrCode, 0), Byte(kMfrCode, 1), Byte(kMfrCode, 2), Byte(kMfrCode, 3),
  Byte(kPluginCode, 0), Byte(kPluginCode, 1), Byte(kPluginCode, 2), Byte(kPluginCode, 3)};

PFactoryInfo MakeFactoryInfo()
{
  PFactoryInfo info;
  std::memset(&info, 0, sizeof info);
  CopyText8(info.vendor, morvane::kMfrName);
  CopyText8(info.url, morvane::kMfrURL);
  CopyText8(info.email, morvane::kMfrEmail);
  info.flags = PFactoryInfo::kUnicode;
  return info;
}

// The record is built once per module load (thread-safe static
// initialisation) and copied into every factory that registers it.
const PClassInfo2& ClassRecord()
{
  static const PClassInfo2 record = [] {
    PClassInfo2 r;
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.cid, kClassId, sizeof kClassId);
    r.cardinality = PClassInfo::kManyInstances;
    CopyText8(r.category, Vst::kVstAudioEffectClass);
    CopyText8(r.name, morvane::kPluginName);
    r.classFlags = Vst::kSimpleModeSupported;
    CopyText8(r.subCategories, "Fx|Dynamics");
    // vendor stays all zero bytes: hosts show the factory's vendor.
    CopyText8(r.version, morvane::kVersion);
    CopyText8(r.sdkVersion, "VST 3.7.6");
    return r;
  }();
  return record;
}

// The factory's creation function. An exception (memory exhausted during
// construction) must not cross into the host: it becomes "no object".
FUnknown* CreateMorvane(void* context)
{
  try
  {
    return CreatePluginInstance(context);
  }
  catch (...)
  {
    return nullptr;
  }
}

void RegisterClasses(CPluginFactory& factory)
{
  // The result is not examined: a factory that could not store the class offers none.
  (void)factory.registerClass(ClassRecord(), &CreateMorvane, nullptr);
}

} // namespace

// Any thread. Returns the module's factory with one reference for the
// caller; never null: the factory lives in static storage and building it
// allocates nothing.
extern "C" MORVANE_VST3_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory()
{
  static const PFactoryInfo info = MakeFactoryInfo();
  return CPluginFactory::AcquireModuleFactory(info, &RegisterClasses);
}
