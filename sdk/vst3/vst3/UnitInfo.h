/*
 * Declares how a plug-in describes its parameter groups and preset lists to a host. The host asks
 * for a count, fetches records by index, and uses the identifiers in them for the later calls.
 * Units form a tree through parentUnitId and point to a program list through programListId. The
 * record sizes and offsets are asserted because both sides share the memory.
 */
#pragma once
// Units (parameter groups) and program lists.

#include <cstddef>

#include "vst3/FUnknown.h"
#include "vst3/Stream.h"

namespace Steinberg {
namespace Vst {

constexpr UnitID kRootUnitId = 0;
// Real identifiers and program indices start at 0 here, so -1 is free to mean none in these
// constants.
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;
constexpr int32 kAllProgramInvalid = -1;

struct UnitInfo {
  UnitID id;
  UnitID parentUnitId;
  String128 name;
  ProgramListID programListId;
};

struct ProgramListInfo {
  ProgramListID id;
  String128 name;
  int32 programCount;
};

// Two 4-byte identifiers put name at 8; its 256 bytes put programListId at 264.
static_assert(sizeof(UnitInfo) == 268 && offsetof(UnitInfo, name) == 8 &&
              offsetof(UnitInfo, programListId) == 264, "UnitInfo layout");
static_assert(sizeof(ProgramListInfo) == 264 && offsetof(ProgramListInfo, programCount) == 260,
              "ProgramListInfo layout");

class IUnitInfo : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
  virtual int32 PLUGIN_API getUnitCount() = 0;                                                      // slot 3
  // Takes a position from 0 to count - 1, not a UnitID; the identifier comes back in the record.
  virtual tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;                      // slot 4
  virtual int32 PLUGIN_API getProgramListCount() = 0;                                               // slot 5
  virtual tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;        // slot 6
  // An array parameter is really a pointer, so name is the caller's buffer and sizeof does not
  // give its size. The text must fit 128 units with its terminator.
  virtual tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;  // slot 7
  // CString resolves to the 8-bit alias of Vst, not the UTF-16 one of Steinberg, so the attribute
  // name is 8-bit while its value is UTF-16.
  virtual tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                            String128 attributeValue) = 0;                          // slot 8
  virtual tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;    // slot 9
  virtual tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                                 String128 name) = 0;                               // slot 10
  virtual UnitID PLUGIN_API getSelectedUnit() = 0;                                                  // slot 11
  virtual tresult PLUGIN_API selectUnit(UnitID unitId) = 0;                                         // slot 12
  virtual tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                          UnitID& unitId) = 0;                                      // slot 13
  // Both identifier types are int32, which lets one argument carry either a list or a unit.
  virtual tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;  // slot 14

 protected:
  ~IUnitInfo() = default;
};

}  // namespace Vst
}  // namespace Steinberg
