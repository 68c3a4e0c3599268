/*
 * Declares the interfaces by which a host lists and creates the classes of a plug-in module, with
 * the fixed-size records they fill. A host reads countClasses, walks the indices with one of the
 * class-information calls and passes the identifier found there to createInstance. The three
 * factory interfaces form an inheritance chain, so a newer one keeps the older slots and appends
 * its own. The assertions pin the records byte for byte, since both sides access them as raw
 * memory.
 */
#pragma once
// Factory interfaces and their class-information records.

#include <cstddef>

#include "vst3/FUnknown.h"

namespace Steinberg {

struct PFactoryInfo {
  // The values are single bits to be combined in flags. Bit 2 has no name here, so the values step
  // from 2 to 8.
  enum FactoryFlags : int32 {
    kNoFlags = 0,
    kClassesDiscardable = 1 << 0,
    kLicenseCheck = 1 << 1,
    kComponentNonDiscardable = 1 << 3,
    kUnicode = 1 << 4
  };
  enum { kNameSize = 64, kURLSize = 256, kEmailSize = 128 };
  char8 vendor[kNameSize];
  char8 url[kURLSize];
  char8 email[kEmailSize];
  int32 flags;
};

struct PClassInfo {
  // The largest int32, which stands for no practical limit on the number of instances.
  enum ClassCardinality : int32 { kManyInstances = 0x7FFFFFFF };
  enum { kCategorySize = 32, kNameSize = 64 };
  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];
};

// The first four fields repeat PClassInfo, so the added ones begin at its size, byte 116.
struct PClassInfo2 {
  enum { kVendorSize = 64, kVersionSize = 64, kSubCategoriesSize = 128 };
  TUID cid;
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  char8 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[kSubCategoriesSize];
  char8 vendor[kVendorSize];
  char8 version[kVersionSize];
  char8 sdkVersion[kVersionSize];
};

// Name, vendor and both versions are UTF-16 here, while category and subCategories stay 8-bit. The
// name thus takes 128 bytes instead of 64, which moves classFlags from offset 116 to 180.
struct PClassInfoW {
  TUID cid;
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  char16 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[PClassInfo2::kSubCategoriesSize];
  char16 vendor[PClassInfo2::kVendorSize];
  char16 version[PClassInfo2::kVersionSize];
  char16 sdkVersion[PClassInfo2::kVersionSize];
};

static_assert(sizeof(PFactoryInfo) == 452 && alignof(PFactoryInfo) == 4, "PFactoryInfo layout");
static_assert(offsetof(PFactoryInfo, url) == 64 && offsetof(PFactoryInfo, email) == 320 &&
              offsetof(PFactoryInfo, flags) == 448, "PFactoryInfo offsets");
static_assert(sizeof(PClassInfo) == 116, "PClassInfo layout");
// 16 identifier bytes and a 4-byte cardinality put category at 20; its 32 bytes put name at 52.
static_assert(offsetof(PClassInfo, cardinality) == 16 && offsetof(PClassInfo, category) == 20 &&
              offsetof(PClassInfo, name) == 52, "PClassInfo offsets");
static_assert(sizeof(PClassInfo2) == 440, "PClassInfo2 layout");
static_assert(offsetof(PClassInfo2, classFlags) == 116 && offsetof(PClassInfo2, subCategories) == 120 &&
              offsetof(PClassInfo2, vendor) == 248 && offsetof(PClassInfo2, version) == 312 &&
              offsetof(PClassInfo2, sdkVersion) == 376, "PClassInfo2 offsets");
static_assert(sizeof(PClassInfoW) == 696, "PClassInfoW layout");
static_assert(offsetof(PClassInfoW, name) == 52 && offsetof(PClassInfoW, classFlags) == 180 &&
              offsetof(PClassInfoW, subCategories) == 184 && offsetof(PClassInfoW, vendor) == 312 &&
              offsetof(PClassInfoW, version) == 440 && offsetof(PClassInfoW, sdkVersion) == 568,
              "PClassInfoW offsets");

class IPluginFactory : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
  virtual tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) = 0;                        // slot 3
  virtual int32 PLUGIN_API countClasses() = 0;                                              // slot 4
  virtual tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) = 0;               // slot 5
  // Both identifiers are 16 raw bytes despite the string type. They may contain zeros: on Linux
  // the iid of IPluginFactory2 starts with 00, where a string function would stop at once.
  virtual tresult PLUGIN_API createInstance(FIDString cid, FIDString _iid, void** obj) = 0;  // slot 6

 protected:
  ~IPluginFactory() = default;
};

// Has its own iid, so a host can query for it and fall back to IPluginFactory when the query
// fails.
class IPluginFactory2 : public IPluginFactory {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
  virtual tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) = 0;  // slot 7

 protected:
  ~IPluginFactory2() = default;
};

class IPluginFactory3 : public IPluginFactory2 {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
  virtual tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;  // slot 8
  virtual tresult PLUGIN_API setHostContext(FUnknown* context) = 0;                    // slot 9

 protected:
  ~IPluginFactory3() = default;
};

namespace Vst {
// Bits for the classFlags field of the two extended class records.
enum ComponentFlags : uint32 { kDistributable = 1 << 0, kSimpleModeSupported = 1 << 1 };
// Values for the 32-byte category field; the longer one needs 27 bytes with its terminator.
constexpr const char8* kVstAudioEffectClass = "Audio Module Class";
constexpr const char8* kVstComponentControllerClass = "Component Controller Class";
}  // namespace Vst

}  // namespace Steinberg

