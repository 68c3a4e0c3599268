/*
 * Defines the parameter side of a plug-in: the controller a host queries for parameter
 * descriptions, values and views, and the handler through which the controller reports edits and
 * changes back. Values cross these calls in normalized form, from 0 to 1, except where a call
 * names a plain value. Optional abilities sit in separate interfaces derived straight from
 * FUnknown, so each has its own ID and is obtained by its own query.
 */
#pragma once
// The edit controller (parameter side) interfaces and the host's component handler.

#include <cstddef>

#include "vst3/FUnknown.h"
#include "vst3/Stream.h"

namespace Steinberg {

// Only a pointer to it is needed here, so the declaration suffices.
class IPlugView;

namespace Vst {

struct ParameterInfo {
  enum ParameterFlags : int32 {
    kNoFlags = 0,
    kCanAutomate = 1 << 0,
    kIsReadOnly = 1 << 1,
    kIsWrapAround = 1 << 2,
    kIsList = 1 << 3,
    kIsHidden = 1 << 4,
    kIsProgramChange = 1 << 15,
    kIsBypass = 1 << 16
  };
  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  // With 3 steps there are four states, at normalized 0, 1/3, 2/3 and 1; with 1 step the parameter
  // is a switch.
  int32 stepCount;  // 0 = continuous, n = n + 1 discrete states
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32 flags;
};

// The ID and three 256-byte strings end at 772, stepCount fills up to 776, and the double then
// falls on its 8-byte boundary without padding.
static_assert(sizeof(ParameterInfo) == 792 && alignof(ParameterInfo) == 8, "ParameterInfo layout");
static_assert(offsetof(ParameterInfo, title) == 4 && offsetof(ParameterInfo, shortTitle) == 260 &&
              offsetof(ParameterInfo, units) == 516 && offsetof(ParameterInfo, stepCount) == 772 &&
              offsetof(ParameterInfo, defaultNormalizedValue) == 776 && offsetof(ParameterInfo, unitId) == 784 &&
              offsetof(ParameterInfo, flags) == 788, "ParameterInfo offsets");

enum KnobModes : int32 { kCircularMode = 0, kRelativCircularMode = 1, kLinearMode = 2 };

// Bits for restartComponent, which can be combined: changed latency and parameter titles together
// give 8 + 16 = 24.
enum RestartFlags : int32 {
  kReloadComponent = 1 << 0,
  kIoChanged = 1 << 1,
  kParamValuesChanged = 1 << 2,
  kLatencyChanged = 1 << 3,
  kParamTitlesChanged = 1 << 4,
  kMidiCCAssignmentChanged = 1 << 5,
  kNoteExpressionChanged = 1 << 6,
  kIoTitlesChanged = 1 << 7,
  kPrefetchableSupportChanged = 1 << 8,
  kRoutingInfoChanged = 1 << 9,
  kKeyswitchChanged = 1 << 10,
  kParamIDMappingChanged = 1 << 11
};

namespace ViewType {
// Compare view names by content, not by address: the host passes its own string.
constexpr const char8* kEditor = "editor";
}

// One user gesture is beginEdit, any number of performEdit calls and endEdit, all with the same
// ID, so the host can record it as one automation move.
class IComponentHandler : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
  virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;                                // slot 3
  virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;  // slot 4
  virtual tresult PLUGIN_API endEdit(ParamID id) = 0;                                  // slot 5
  virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;                        // slot 6

 protected:
  ~IComponentHandler() = default;
};

class IComponentHandler2 : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC);
  virtual tresult PLUGIN_API setDirty(TBool state) = 0;             // slot 3
  virtual tresult PLUGIN_API requestOpenEditor(FIDString name) = 0;  // slot 4
  // Takes a view name, such as the one in ViewType.
  virtual tresult PLUGIN_API startGroupEdit() = 0;                   // slot 5
  virtual tresult PLUGIN_API finishGroupEdit() = 0;                  // slot 6

 protected:
  ~IComponentHandler2() = default;
};

// Slots start at 5, after FUnknown and IPluginBase. The controller may live apart from the
// component, so it learns the component's values from a stream and not by reading the object.
class IEditController : public IPluginBase {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
  // Receives the state the component wrote, so this reader must follow the component's format;
  // setState and getState below handle the controller's own data.
  virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;                                     // slot 5
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;                                              // slot 6
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;                                              // slot 7
  virtual int32 PLUGIN_API getParameterCount() = 0;                                                      // slot 8
  virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;                // slot 9
  // The callee writes the text into a buffer of 128 characters, terminator included. As a
  // parameter the array decays to a pointer, so sizeof(string) does not give the buffer size.
  virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                   String128 string) = 0;                                // slot 10
  virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string,
                                                   ParamValue& valueNormalized) = 0;                     // slot 11
  virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;      // slot 12
  virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;           // slot 13
  virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;                                      // slot 14
  // Brings the controller in line with a value the host already has; it must not be answered with
  // performEdit, or the change would travel in a circle.
  virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;                       // slot 15
  virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;                        // slot 16
  virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;                                          // slot 17

 protected:
  ~IEditController() = default;
};

class IEditController2 : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
  virtual tresult PLUGIN_API setKnobMode(KnobMode mode) = 0;   // slot 3
  // With onlyCheck set, the call just reports whether help exists and opens nothing; openAboutBox
  // works the same way.
  virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;    // slot 4
  virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;  // slot 5

 protected:
  ~IEditController2() = default;
};

class IEditControllerHostEditing : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0xC1271208, 0x70594098, 0xB9DD34B3, 0x6BB0195E);
  virtual tresult PLUGIN_API beginEditFromHost(ParamID paramID) = 0;  // slot 3
  virtual tresult PLUGIN_API endEditFromHost(ParamID paramID) = 0;    // slot 4

 protected:
  ~IEditControllerHostEditing() = default;
};

// Maps a MIDI controller on a bus and channel to a parameter ID. After the mapping changes,
// restartComponent with kMidiCCAssignmentChanged makes the host ask again.
class IMidiMapping : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
  virtual tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                         CtrlNumber midiControllerNumber, ParamID& id) = 0;  // slot 3

 protected:
  ~IMidiMapping() = default;
};

}  // namespace Vst
}  // namespace Steinberg
