/*
 * Declares the abstract interfaces through which a VST3 host embeds a plug-in's editor, and the
 * Linux interfaces that give the editor timers and file descriptor events. The host drives the
 * view; the view asks for a new size through the frame it received in setFrame. Sizes travel both
 * ways as a ViewRect. Calls cross the binary boundary by virtual table slot, so the order of the
 * declarations is part of the contract.
 */
#pragma once
// Editor view, host frame and the Linux host run loop.

#include "vst3/FUnknown.h"

namespace Steinberg {

// Width and height are plain differences, so right and bottom lie one past the last pixel: left 10
// and right 110 give a width of 100. Nothing orders the edges; swapped ones give a negative size.
struct ViewRect {
  int32 left;
  int32 top;
  int32 right;
  int32 bottom;
  int32 getWidth() const { return right - left; }
  int32 getHeight() const { return bottom - top; }
};
// Both sides read the record as raw memory: four int32 fields, no padding.
static_assert(sizeof(ViewRect) == 16, "ViewRect layout");

constexpr const char8* kPlatformTypeHWND = "HWND";
constexpr const char8* kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";

class IPlugFrame;

// Slots 0 to 2 belong to FUnknown. A method inserted before onWheel would move it from slot 6 to
// 7, and a host built against this layout would call the wrong function.
class IPlugView : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
  virtual tresult PLUGIN_API isPlatformTypeSupported(FIDString type) = 0;         // slot 3
  // The parent is untyped; type says which kind of native window handle it holds, so the two must
  // match.
  virtual tresult PLUGIN_API attached(void* parent, FIDString type) = 0;           // slot 4
  virtual tresult PLUGIN_API removed() = 0;                                        // slot 5
  virtual tresult PLUGIN_API onWheel(float distance) = 0;                          // slot 6
  virtual tresult PLUGIN_API onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;  // slot 7
  virtual tresult PLUGIN_API onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;    // slot 8
  virtual tresult PLUGIN_API getSize(ViewRect* size) = 0;                          // slot 9
  virtual tresult PLUGIN_API onSize(ViewRect* newSize) = 0;                        // slot 10
  virtual tresult PLUGIN_API onFocus(TBool state) = 0;                             // slot 11
  virtual tresult PLUGIN_API setFrame(IPlugFrame* frame) = 0;                      // slot 12
  virtual tresult PLUGIN_API canResize() = 0;                                      // slot 13
  virtual tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) = 0;              // slot 14

 protected:
  // Protected and non-virtual: it adds no table entry, and code holding an interface pointer
  // cannot delete through it. Lifetime goes through the reference count.
  ~IPlugView() = default;
};

class IPlugFrame : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
  virtual tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) = 0;  // slot 3

 protected:
  ~IPlugFrame() = default;
};

class IPlugViewContentScaleSupport : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);
  using ScaleFactor = float;
  virtual tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) = 0;  // slot 3

 protected:
  ~IPlugViewContentScaleSupport() = default;
};

namespace Linux {
using TimerInterval = uint64;  // milliseconds
using FileDescriptor = int;

class IEventHandler : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);
  virtual void PLUGIN_API onFDIsSet(FileDescriptor fd) = 0;  // slot 3

 protected:
  ~IEventHandler() = default;
};

class ITimerHandler : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);
  virtual void PLUGIN_API onTimer() = 0;  // slot 3

 protected:
  ~ITimerHandler() = default;
};

class IRunLoop : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);
  virtual tresult PLUGIN_API registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;  // slot 3
  // Takes no descriptor, so the handler pointer is the sole key for removal.
  virtual tresult PLUGIN_API unregisterEventHandler(IEventHandler* handler) = 0;                   // slot 4
  // No timer identifier comes back, and onTimer has no argument, so the handler pointer identifies
  // the timer.
  virtual tresult PLUGIN_API registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;  // slot 5
  virtual tresult PLUGIN_API unregisterTimer(ITimerHandler* handler) = 0;                          // slot 6

 protected:
  ~IRunLoop() = default;
};
}  // namespace Linux

}  // namespace Steinberg
