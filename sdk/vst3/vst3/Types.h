#pragma once
// Scalar types, result codes, calling convention and interface identifiers of
// the VST3 binary interface, declared for x86-64 Linux and x86-64 Windows.

#include <cstdint>

#ifdef _WIN32
#define PLUGIN_API __stdcall
#define MORVANE_VST3_COM_COMPATIBLE 1
#define MORVANE_VST3_EXPORT __declspec(dllexport)
#else
#define PLUGIN_API
#define MORVANE_VST3_COM_COMPATIBLE 0
// Keeps the symbol exported even when the module is built with hidden visibility by default.
#define MORVANE_VST3_EXPORT __attribute__((visibility("default")))
#endif

namespace Steinberg {

using int8 = char;
using uint8 = std::uint8_t;
using uchar = unsigned char;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using TSize = int64;
using tresult = int32;
using TBool = uint8;
using char8 = char;
using char16 = char16_t;
using tchar = char16;
using FIDString = const char8*;
using CString = const tchar*;  // UTF-16 in this namespace
using UCoord = int32;
using TUID = int8[16];

// Result codes differ per platform; success is exactly 0 everywhere.
#if MORVANE_VST3_COM_COMPATIBLE
constexpr tresult kNoInterface = static_cast<tresult>(0x80004002L);
constexpr tresult kResultOk = 0;
// A positive answer is 0 and kResultFalse is 1, so a result has to be compared with a constant;
// used as a condition it would read the wrong way round.
constexpr tresult kResultTrue = kResultOk;
constexpr tresult kResultFalse = 1;
// The cast turns the set top bit into a negative int32. The Linux counterparts are mostly small
// positive numbers, so a test for values below 0 does not find errors on both platforms.
constexpr tresult kInvalidArgument = static_cast<tresult>(0x80070057L);
constexpr tresult kNotImplemented = static_cast<tresult>(0x80004001L);
constexpr tresult kInternalError = static_cast<tresult>(0x80004005L);
constexpr tresult kNotInitialized = static_cast<tresult>(0x8000FFFFL);
constexpr tresult kOutOfMemory = static_cast<tresult>(0x8007000EL);
#else
constexpr tresult kNoInterface = -1;
constexpr tresult kResultOk = 0;
constexpr tresult kResultTrue = kResultOk;
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = 2;
constexpr tresult kNotImplemented = 3;
constexpr tresult kInternalError = 4;
constexpr tresult kNotInitialized = 5;
constexpr tresult kOutOfMemory = 6;
#endif

// Sixteen raw identifier bytes, built from the four declared 32-bit values with
// the platform's byte-order rule: big-endian throughout on Linux; the first
// three GUID fields little-endian on Windows.
struct InterfaceID {
  // The array is wrapped in a struct because a function cannot return a plain array such as TUID.
  char8 bytes[16];
  constexpr const char8* data() const { return bytes; }
};

// Shift 0 selects the lowest byte and 24 the highest: ByteOf(0x5BC32507, 16) is C3.
constexpr char8 ByteOf(uint32 v, int shift) {
  return static_cast<char8>(static_cast<uint8>((v >> shift) & 0xFFu));
}

constexpr InterfaceID MakeInterfaceID(uint32 l1, uint32 l2, uint32 l3, uint32 l4) {
#if MORVANE_VST3_COM_COMPATIBLE
  // Fields of 4, 2 and 2 bytes are reversed, the last 8 bytes are not: 0x5BC32507, 0xD06049EA
  // becomes 07 25 C3 5B 60 D0 EA 49.
  return InterfaceID{{ByteOf(l1, 0), ByteOf(l1, 8), ByteOf(l1, 16), ByteOf(l1, 24),
                      ByteOf(l2, 16), ByteOf(l2, 24), ByteOf(l2, 0), ByteOf(l2, 8),
                      ByteOf(l3, 24), ByteOf(l3, 16), ByteOf(l3, 8), ByteOf(l3, 0),
                      ByteOf(l4, 24), ByteOf(l4, 16), ByteOf(l4, 8), ByteOf(l4, 0)}};
#else
  // The same two values become 5B C3 25 07 D0 60 49 EA, in reading order.
  return InterfaceID{{ByteOf(l1, 24), ByteOf(l1, 16), ByteOf(l1, 8), ByteOf(l1, 0),
                      ByteOf(l2, 24), ByteOf(l2, 16), ByteOf(l2, 8), ByteOf(l2, 0),
                      ByteOf(l3, 24), ByteOf(l3, 16), ByteOf(l3, 8), ByteOf(l3, 0),
                      ByteOf(l4, 24), ByteOf(l4, 16), ByteOf(l4, 8), ByteOf(l4, 0)}};
#endif
}

// Identifiers are compared as 16 raw bytes, never as text. A missing
// identifier (null) equals none.
inline bool IIDEquals(const void* a, const InterfaceID& b) {
  if (!a) return false;
  const auto* p = static_cast<const unsigned char*>(a);
  for (int i = 0; i < 16; ++i)
    if (p[i] != static_cast<unsigned char>(b.bytes[i])) return false;
  return true;
}

static_assert(sizeof(TBool) == 1, "TBool is one byte");
static_assert(sizeof(char16) == 2, "char16 is a UTF-16 unit");
static_assert(sizeof(TUID) == 16, "TUID is 16 bytes");
static_assert(sizeof(InterfaceID) == 16, "identifier is 16 bytes");

namespace Vst {
using TChar = char16;
using String128 = TChar[128];
using CString = const char8*;  // 8-bit in this namespace
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using ParamID = uint32;
using ParamValue = double;
using CtrlNumber = int16;
using TQuarterNotes = double;
using TSamples = int64;
using ColorSpec = uint32;
using Sample32 = float;
using Sample64 = double;
using SampleRate = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using KnobMode = int32;

// Has the top bit set, which kMaxParamId leaves clear, so it cannot collide with an identifier in
// the valid range.
constexpr ParamID kNoParamId = 0xFFFFFFFFu;
constexpr ParamID kMinParamId = 0;
constexpr ParamID kMaxParamId = 0x7FFFFFFFu;
static_assert(sizeof(String128) == 256, "String128 is 128 UTF-16 units");
}  // namespace Vst

}  // namespace Steinberg
