// Basic types, result codes and enumerations of the AAX SDK stand-in.
//
// The module and its host meet through a plain C entry (AAX_Exports.h) and
// abstract interface classes: the host implements the collection, descriptor,
// property-map, controller and services interfaces (AAX_IHost*.h,
// AAX_IController.h); the module implements the effect-parameters and GUI
// interfaces (AAX_IEffectParameters.h, AAX_IEffectGUI.h). Both sides are built
// with the same compiler, so the interfaces' vtables are the binary interface.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define AAX_CALLBACK __cdecl
#else
#define AAX_CALLBACK
#endif

using AAX_Result = int32_t;
using AAX_CTypeID = uint32_t;           // four-character code, first character in the top byte
using AAX_CBoolean = uint8_t;
using AAX_CPropertyValue = int32_t;
using AAX_CParamID = const char*;       // parameter identifier text
using AAX_CSampleRate = float;
using AAX_CFieldIndex = int32_t;
using AAX_CProcPtrID = int32_t;

constexpr AAX_CTypeID AAX_MakeTypeID(char a, char b, char c, char d) noexcept
{
  return (static_cast<AAX_CTypeID>(static_cast<unsigned char>(a)) << 24) |
         (static_cast<AAX_CTypeID>(static_cast<unsigned char>(b)) << 16) |
         (static_cast<AAX_CTypeID>(static_cast<unsigned char>(c)) << 8) |
         static_cast<AAX_CTypeID>(static_cast<unsigned char>(d));
}

// Four-character code meaning "no code".
constexpr AAX_CTypeID AAX_TYPEID_NONE = AAX_MakeTypeID('n', 'o', 'n', 'e');

// Result codes. 0 is success; errors are negative.
enum : AAX_Result {
  AAX_SUCCESS = 0,
  AAX_ERROR_INVALID_PARAMETER_ID = -20001,
  AAX_ERROR_INVALID_STRING_CONVERSION = -20002,
  AAX_ERROR_INVALID_METER_INDEX = -20003,
  AAX_ERROR_NULL_OBJECT = -20004,
  AAX_ERROR_OLDER_VERSION = -20005,
  AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
  AAX_ERROR_INVALID_CHUNK_ID = -20007,
  AAX_ERROR_INCORRECT_CHUNK_SIZE = -20008,
  AAX_ERROR_UNIMPLEMENTED = -20009,
  AAX_ERROR_INVALID_PARAMETER_INDEX = -20010,
  AAX_ERROR_NOT_INITIALIZED = -20011,
  AAX_ERROR_ACF_ERROR = -20012,
  AAX_ERROR_INVALID_METER_TYPE = -20013,
  AAX_ERROR_CONTEXT_ALREADY_HAS_METERS = -20014,
  AAX_ERROR_NULL_COMPONENT = -20015,
  AAX_ERROR_PORT_ID_OUT_OF_RANGE = -20016,
  AAX_ERROR_FIELD_TYPE_DOES_NOT_SUPPORT_DIRECT_ACCESS = -20017,
  AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS = -20018,
  AAX_ERROR_UNKNOWN_EXCEPTION = -20099,
};

// Text of a result code for trace lines ("AAX_ERROR_NULL_OBJECT (-20004)").
// Never returns null.
const char* AAX_ResultName(AAX_Result result) noexcept;

// Stem formats: the high 16 bits hold a channel-layout index, the low 16 bits
// the channel count.
constexpr uint32_t AAX_STEM_FORMAT(int16_t index, uint16_t channels) noexcept
{
  return (static_cast<uint32_t>(static_cast<uint16_t>(index)) << 16) | channels;
}

enum AAX_EStemFormat : uint32_t {
  AAX_eStemFormat_Mono = AAX_STEM_FORMAT(0, 1),
  AAX_eStemFormat_Stereo = AAX_STEM_FORMAT(1, 2),
  AAX_eStemFormat_LCR = AAX_STEM_FORMAT(2, 3),
  AAX_eStemFormat_5_0 = AAX_STEM_FORMAT(5, 5),
  AAX_eStemFormat_5_1 = AAX_STEM_FORMAT(6, 6),
  AAX_eStemFormat_7_0_DTS = AAX_STEM_FORMAT(11, 7),
  AAX_eStemFormat_7_1_DTS = AAX_STEM_FORMAT(12, 8),
  AAX_eStemFormat_7_1_2 = AAX_STEM_FORMAT(13, 10),
  AAX_eStemFormat_Ambi_1_ACN = AAX_STEM_FORMAT(14, 4),
  AAX_eStemFormat_Ambi_2_ACN = AAX_STEM_FORMAT(18, 9),
  AAX_eStemFormat_Ambi_3_ACN = AAX_STEM_FORMAT(19, 16),
  AAX_eStemFormat_None = AAX_STEM_FORMAT(-100, 0),
};

// Number of channels of a stem format (its low 16 bits).
constexpr int AAX_STEM_FORMAT_CHANNEL_COUNT(uint32_t stemFormat) noexcept
{
  return static_cast<int>(stemFormat & 0xFFFFu);
}

// Component properties (numbers are the binary interface).
enum AAX_EProperty : int32_t {
  AAX_eProperty_ManufacturerID = 11,
  AAX_eProperty_ProductID = 12,
  AAX_eProperty_PlugInID_Native = 13,
  AAX_eProperty_PlugInID_AudioSuite = 14,
  AAX_eProperty_InputStemFormat = 51,
  AAX_eProperty_OutputStemFormat = 52,
  AAX_eProperty_LatencyContribution = 56,
  AAX_eProperty_CanBypass = 60,
  AAX_eProperty_HybridOutputStemFormat = 90,
  AAX_eProperty_HybridInputStemFormat = 91,
  AAX_eProperty_SupportsSideChainInput = 116,
  AAX_eProperty_Option151 = 151,        // filed as 1 on request only
  AAX_eProperty_StandardComponent = 300, // always filed as 1 by the framework
  AAX_eProperty_Option304 = 304,        // filed as 0 on request only
  AAX_eProperty_UsesTransport = 306,
};

enum AAX_EMIDINodeType : int32_t {
  AAX_eMIDINodeType_LocalInput = 0,
  AAX_eMIDINodeType_LocalOutput = 1,
  AAX_eMIDINodeType_Global = 2,
  AAX_eMIDINodeType_Transport = 3,
};

enum AAX_EPlugInCategory : uint32_t {
  AAX_ePlugInCategory_None = 0,
  AAX_ePlugInCategory_EQ = 1,
  AAX_ePlugInCategory_Dynamics = 2,
};

// Creation procedure identifiers registered with an effect descriptor.
enum : AAX_CProcPtrID {
  kAAX_ProcPtrID_Create_EffectParameters = 0,
  kAAX_ProcPtrID_Create_EffectGUI = 1,
};

enum AAX_EUpdateSource : int32_t {
  AAX_eUpdateSource_Unspecified = 0,
  AAX_eUpdateSource_Parameter = 1,
  AAX_eUpdateSource_Chunk = 2,
  AAX_eUpdateSource_Delay = 3,
};

// Assertion hook flag for reports meant for the host's log.
constexpr int32_t AAX_eAssertFlags_Log = 1;

enum AAX_ETracePriority : int32_t {
  AAX_eTracePriorityHost_Critical = 0,
  AAX_eTracePriorityHost_Normal = 1,
};

// A chunk as the host hands it over: this header, then fSize bytes of data
// directly after it in the same allocation. The data may be shorter than a
// plug-in expects; readers honour fSize.
struct AAX_SPlugInChunk {
  int32_t fSize;            // bytes of data after the header
  int32_t fVersion;
  AAX_CTypeID fManufacturerID;
  AAX_CTypeID fProductID;
  AAX_CTypeID fPlugInID;
  AAX_CTypeID fChunkID;
  char fName[32];
};

// Byte size of a chunk buffer able to hold dataSize bytes of data.
constexpr uint32_t AAX_ChunkAllocationSize(uint32_t dataSize) noexcept
{
  return static_cast<uint32_t>(sizeof(AAX_SPlugInChunk)) + dataSize;
}

// The data bytes that follow a chunk header.
inline char* AAX_ChunkData(AAX_SPlugInChunk* chunk) noexcept
{
  return reinterpret_cast<char*>(chunk) + sizeof(AAX_SPlugInChunk);
}
inline const char* AAX_ChunkData(const AAX_SPlugInChunk* chunk) noexcept
{
  return reinterpret_cast<const char*>(chunk) + sizeof(AAX_SPlugInChunk);
}

struct AAX_Point {
  float vert;
  float horz;
};
