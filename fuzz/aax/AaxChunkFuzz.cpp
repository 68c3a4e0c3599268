// Feeds arbitrary bytes to the AAX wrapper's chunk requests: SetChunk and
// CompareActiveChunk, with the identifier and the declared data size (the
// real size, a smaller one, zero or negative) chosen by the first input byte.
// Aborts when a whole chunk for the plug-in is refused, a shorter one is taken
// or changes the state, a parameter leaves its range or step, a host
// parameter disagrees with its parameter, the chunk got afterwards is not 84
// bytes, or that chunk does not compare as equal.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AAX.h"
#include "AAX_IController.h"
#include "IPlugAAX.h"

namespace {

constexpr AAX_CTypeID kChunkID = AAX_MakeTypeID('M', 'R', 'V', '1');

void Check(bool condition)
{
  if (!condition)
    std::abort();
}

class FuzzController final : public AAX_IController
{
public:
  FuzzController() = default;
  FuzzController(const FuzzController&) = delete;
  FuzzController& operator=(const FuzzController&) = delete;

  AAX_Result GetSampleRate(AAX_CSampleRate* sampleRate) const override
  {
    if (!sampleRate)
      return AAX_ERROR_NULL_OBJECT;
    *sampleRate = 48000.0f;
    return AAX_SUCCESS;
  }
  AAX_Result GetInputStemFormat(uint32_t* stemFormat) const override
  {
    if (!stemFormat)
      return AAX_ERROR_NULL_OBJECT;
    *stemFormat = AAX_eStemFormat_Stereo;
    return AAX_SUCCESS;
  }
  AAX_Result GetOutputStemFormat(uint32_t* stemFormat) const override { return GetInputStemFormat(stemFormat); }
};

iplug::IPlugAAX& Plugin()
{
  static FuzzController controller;
  static AAX_IEffectParameters* effect = [] {
    AAX_IEffectParameters* made = iplug::IPlugAAX::Create();
    if (!made || made->Initialize(&controller) != AAX_SUCCESS)
      std::abort();
    return made;
  }();
  auto* plugin = dynamic_cast<iplug::IPlugAAX*>(effect);
  Check(plugin != nullptr);
  return *plugin;
}

// The chunk the plug-in gives out now: its whole state.
std::vector<uint8_t> CurrentState(iplug::IPlugAAX& plugin)
{
  uint32_t stateSize = 0;
  Check(plugin.GetChunkSize(kChunkID, &stateSize) == AAX_SUCCESS && stateSize == 84);
  std::vector<uint32_t> got((sizeof(AAX_SPlugInChunk) + stateSize + 3) / 4, 0u);
  auto* gotChunk = reinterpret_cast<AAX_SPlugInChunk*>(got.data());
  Check(plugin.GetChunk(kChunkID, gotChunk) == AAX_SUCCESS && gotChunk->fSize == 84);
  AAX_CBoolean equal = 0;
  Check(plugin.CompareActiveChunk(gotChunk, &equal) == AAX_SUCCESS && equal == 1);
  const char* bytes = AAX_ChunkData(gotChunk);
  return std::vector<uint8_t>(bytes, bytes + gotChunk->fSize);
}

// A host's chunk buffer: the header, then the data, 4-byte aligned.
std::vector<uint32_t> ChunkBuffer(AAX_CTypeID id, const uint8_t* data, size_t size, int32_t declaredSize)
{
  std::vector<uint32_t> buffer((sizeof(AAX_SPlugInChunk) + size + 3) / 4, 0u);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
  chunk->fSize = declaredSize;
  chunk->fChunkID = id;
  if (size > 0)
    std::memcpy(AAX_ChunkData(chunk), data, size);
  return buffer;
}

void CheckParameters(iplug::IPlugAAX& plugin)
{
  for (int i = 0; i < plugin.NParams(); ++i)
  {
    const iplug::IParam* p = plugin.GetParam(i);
    const double v = p->Value();
    Check(std::isfinite(v) && v >= p->GetMin() && v <= p->GetMax());
    if (p->GetStepped())
      Check(v == std::round(v));
    double hostValue = -1.0;
    const std::string id = std::to_string(i + 1);
    if (plugin.GetParameterNormalizedValue(id.c_str(), &hostValue) == AAX_SUCCESS)
      Check(hostValue == p->GetNormalized());
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  iplug::IPlugAAX& plugin = Plugin();
  const uint8_t mode = data[0];
  const uint8_t* body = data + 1;
  const size_t bodySize = size - 1 > 4096 ? 4096 : size - 1;
  const auto realSize = static_cast<int32_t>(bodySize);

  // Bits 0-1: the declared size; bit 2: another identifier; bit 3: compare only.
  int32_t declared = realSize;
  switch (mode & 0x03)
  {
    case 1: declared = realSize / 2; break;
    case 2: declared = 0; break;
    case 3: declared = -1 - realSize; break;
    default: break;
  }
  const AAX_CTypeID id = (mode & 0x04) ? AAX_MakeTypeID('M', 'R', 'V', '2') : kChunkID;
  const std::vector<uint32_t> buffer = ChunkBuffer(id, body, bodySize, declared);
  const auto* chunk = reinterpret_cast<const AAX_SPlugInChunk*>(buffer.data());

  AAX_CBoolean equal = 2;
  Check(plugin.CompareActiveChunk(chunk, &equal) == AAX_SUCCESS);
  Check(equal == 0 || equal == 1);
  if (id != kChunkID)
    Check(equal == 1);
  if ((mode & 0x08) == 0)
  {
    const std::vector<uint8_t> before = CurrentState(plugin);
    const AAX_Result set = plugin.SetChunk(id, chunk);
    if (id != kChunkID)
      Check(set == AAX_ERROR_INVALID_CHUNK_ID);
    else if (declared < 84)
      Check(set == AAX_ERROR_INCORRECT_CHUNK_SIZE);
    else
      Check(set == AAX_SUCCESS);
    if (set != AAX_SUCCESS)
      Check(CurrentState(plugin) == before);
  }
  CheckParameters(plugin);

  // What the plug-in now gives out is its whole state, and compares as equal.
  (void)CurrentState(plugin);
  return 0;
}
