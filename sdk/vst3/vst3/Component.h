/*
 * Defines the processor-side component interface, through which a host lists and activates busses,
 * switches processing on and saves or restores state, along with the structs that describe busses
 * and routing. Both sides share these structs in memory, so their sizes and offsets are checked at
 * build time.
 */
#pragma once
// The component (processor side) interface and its bus descriptions.

#include <cstddef>

#include "vst3/FUnknown.h"
#include "vst3/Stream.h"

namespace Steinberg {
namespace Vst {

enum MediaTypes : int32 { kAudio = 0, kEvent = 1, kNumMediaTypes = 2 };
// Also the dir argument of the bus calls: an index counts within one media type and direction, so
// input 0 and output 0 are different busses.
enum BusDirections : int32 { kInput = 0, kOutput = 1 };
enum BusTypes : int32 { kMain = 0, kAux = 1 };
enum IoModes : int32 { kSimple = 0, kAdvanced = 1, kOfflineProcessing = 2 };

struct BusInfo {
  enum BusFlags : uint32 { kDefaultActive = 1 << 0, kIsControlVoltage = 1 << 1 };
  MediaType mediaType;
  BusDirection direction;
  int32 channelCount;
  String128 name;
  BusType busType;
  uint32 flags;
};

struct RoutingInfo {
  MediaType mediaType;
  int32 busIndex;
  int32 channel;  // -1 = all channels
};

// Three 4-byte fields, 256 bytes of name and two more 4-byte fields make 12 + 256 + 8 = 276,
// without padding.
static_assert(sizeof(BusInfo) == 276 && alignof(BusInfo) == 4, "BusInfo layout");
static_assert(offsetof(BusInfo, name) == 12 && offsetof(BusInfo, busType) == 268 &&
              offsetof(BusInfo, flags) == 272, "BusInfo offsets");
static_assert(sizeof(RoutingInfo) == 12, "RoutingInfo layout");

// Slots start at 5 because FUnknown takes 0 to 2 and IPluginBase takes 3 and 4.
class IComponent : public IPluginBase {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
  virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;                                   // slot 5
  virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;                                               // slot 6
  virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;                          // slot 7
  virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;  // slot 8
  virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;           // slot 9
  virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;  // slot 10
  virtual tresult PLUGIN_API setActive(TBool state) = 0;                                               // slot 11
  // Restores what getState wrote, so both must agree on the stream's format.
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;                                            // slot 12
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;                                            // slot 13

 protected:
  ~IComponent() = default;
};

}  // namespace Vst
}  // namespace Steinberg
