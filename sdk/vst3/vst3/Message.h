/*
 * Defines how a component and its controller talk through the host without sharing memory: a
 * message has an ID and an attribute list of typed values, and connection points pass it on
 * through notify. The same kind of list also brings channel information from the host to a
 * listener.
 */
#pragma once
// Messages, attribute lists, connection points and channel-context information.

#include "vst3/FUnknown.h"

namespace Steinberg {
namespace Vst {

class IAttributeList : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);
  using AttrID = const char*;
  virtual tresult PLUGIN_API setInt(AttrID id, int64 value) = 0;                                   // slot 3
  virtual tresult PLUGIN_API getInt(AttrID id, int64& value) = 0;                                  // slot 4
  virtual tresult PLUGIN_API setFloat(AttrID id, double value) = 0;                                // slot 5
  virtual tresult PLUGIN_API getFloat(AttrID id, double& value) = 0;                               // slot 6
  virtual tresult PLUGIN_API setString(AttrID id, const TChar* string) = 0;                        // slot 7
  // The size counts bytes, not characters: a buffer of 128 two-byte characters is passed as 256.
  virtual tresult PLUGIN_API getString(AttrID id, TChar* string, uint32 sizeInBytes) = 0;          // slot 8
  virtual tresult PLUGIN_API setBinary(AttrID id, const void* data, uint32 sizeInBytes) = 0;       // slot 9
  // Hands back a pointer into data the list holds, not a copy, so the caller must not free it and
  // should copy what it needs to keep.
  virtual tresult PLUGIN_API getBinary(AttrID id, const void*& data, uint32& sizeInBytes) = 0;     // slot 10

 protected:
  ~IAttributeList() = default;
};

class IMessage : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);
  virtual FIDString PLUGIN_API getMessageID() = 0;           // slot 3
  virtual void PLUGIN_API setMessageID(FIDString id) = 0;    // slot 4
  virtual IAttributeList* PLUGIN_API getAttributes() = 0;    // slot 5

 protected:
  ~IMessage() = default;
};

class IConnectionPoint : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
  // Each side is given the other, so a two-way link takes two connect calls; disconnect takes the
  // same partner again.
  virtual tresult PLUGIN_API connect(IConnectionPoint* other) = 0;     // slot 3
  virtual tresult PLUGIN_API disconnect(IConnectionPoint* other) = 0;  // slot 4
  virtual tresult PLUGIN_API notify(IMessage* message) = 0;            // slot 5

 protected:
  ~IConnectionPoint() = default;
};

namespace ChannelContext {
class IInfoListener : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x0F194781, 0x8D984ADA, 0xBBA0C1EF, 0xC011D8D0);
  virtual tresult PLUGIN_API setChannelContextInfos(IAttributeList* list) = 0;  // slot 3

 protected:
  ~IInfoListener() = default;
};
}  // namespace ChannelContext

}  // namespace Vst
}  // namespace Steinberg
