/*
 * Answers the host's calls on an effect's parameters and state with working defaults that a
 * derived class can override. Parameter calls resolve an identifier or index through FindParameter
 * or ParameterAt, then read or write the AAX_CParameter found. Text goes out through two copy
 * helpers, one that cuts and one that refuses. The chunk calls describe an effect without chunks.
 * Results travel as codes, with values written through the caller's pointers.
 */
#include "AAX_CEffectParameters.h"

#include <cstdio>
#include <cstring>

AAX_CEffectParameters::AAX_CEffectParameters() = default;
AAX_CEffectParameters::~AAX_CEffectParameters() = default;

uint32_t AAX_CEffectParameters::AddRef() { return InternalAddRef(); }

uint32_t AAX_CEffectParameters::Release()
{
  // The count is kept in a local because the object, its members included, is gone once delete has
  // run.
  const uint32_t left = InternalRelease();
  if (left == 0)
    delete this;
  return left;
}

AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* controller)
{
  if (!controller)
    return AAX_ERROR_NULL_OBJECT;
  // Stored before EffectInit so that an override can already use Controller(). It stays stored if
  // EffectInit returns an error.
  mController = controller;
  return EffectInit();
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
  // Only the pointer is dropped: the controller is not deleted here, and the parameters stay until
  // the destructor.
  mController = nullptr;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CopyText(const char* text, char* destination,
                                           int32_t capacity) noexcept
{
  if (!destination || capacity <= 0)
    return AAX_ERROR_INVALID_STRING_CONVERSION;
  // snprintf terminates within capacity, so "Bypass" with capacity 4 arrives as "Byp". A cut name
  // still returns AAX_SUCCESS; null text becomes an empty string.
  std::snprintf(destination, static_cast<size_t>(capacity), "%s", text ? text : "");
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CopyWholeText(const char* text, char* destination,
                                                int32_t capacity) noexcept
{
  if (!destination || capacity <= 0)
    return AAX_ERROR_INVALID_STRING_CONVERSION;
  const char* whole = text ? text : "";
  // The comparison is >= because the terminator needs a byte too: "0.500" has length 5, so
  // capacity 5 is refused and 6 is enough.
  if (std::strlen(whole) >= static_cast<size_t>(capacity))
  {
    destination[0] = '\0';
    return AAX_ERROR_INVALID_STRING_CONVERSION;
  }
  std::memcpy(destination, whole, std::strlen(whole) + 1);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* numParameters) const
{
  if (!numParameters)
    return AAX_ERROR_NULL_OBJECT;
  *numParameters = NumParameters();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(char* identifier,
                                                           int32_t capacity) const
{
  // Gives the fixed identifier without checking that a parameter of that name was added.
  return CopyWholeText(cDefaultMasterBypassID, identifier, capacity);
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, char* identifier,
                                                          int32_t capacity) const
{
  const AAX_CParameter* parameter = ParameterAt(index);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_INDEX;
  return CopyWholeText(parameter->Identifier().c_str(), identifier, capacity);
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID identifier, int32_t* index) const
{
  // The index is set to -1 before the search, so a null or unknown identifier leaves -1 behind,
  // not an old value.
  if (!index)
    return AAX_ERROR_NULL_OBJECT;
  *index = -1;
  if (!identifier)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  for (size_t i = 0; i < mParameters.size(); ++i) {
    // Identifier() is a std::string, so this compares text, not pointer addresses.
    if (mParameters[i]->Identifier() == identifier) {
      *index = static_cast<int32_t>(i);
      return AAX_SUCCESS;
    }
  }
  return AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID identifier, char* name,
                                                   int32_t capacity) const
{
  const AAX_CParameter* parameter = FindParameter(identifier);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  return CopyText(parameter->Name().c_str(), name, capacity);
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID identifier,
                                                              double* value) const
{
  const AAX_CParameter* parameter = FindParameter(identifier);
  // The identifier is checked before the output pointer, so when both are bad the caller gets
  // AAX_ERROR_INVALID_PARAMETER_ID.
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!value)
    return AAX_ERROR_NULL_OBJECT;
  *value = parameter->GetNormalizedValue();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID identifier,
                                                                     double* value) const
{
  const AAX_CParameter* parameter = FindParameter(identifier);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!value)
    return AAX_ERROR_NULL_OBJECT;
  *value = parameter->GetDefaultNormalizedValue();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID identifier, char* text,
                                                          int32_t capacity) const
{
  const AAX_CParameter* parameter = FindParameter(identifier);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  char number[32];
  // The text is the normalised value with three decimals: 0.5 gives "0.500", which needs a
  // capacity of at least 6.
  std::snprintf(number, sizeof number, "%.3f", parameter->GetNormalizedValue());
  return CopyWholeText(number, text, capacity);
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID identifier,
                                                              double value)
{
  // Goes through the virtual update call, so a class that overrides only that one sees these
  // changes too.
  return UpdateParameterNormalizedValue(identifier, value, AAX_eUpdateSource_Parameter);
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID identifier,
                                                                 double value,
                                                                 AAX_EUpdateSource /*source*/)
{
  AAX_CParameter* parameter = FindParameter(identifier);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  // SetNormalizedValue reports nothing back, so success means the parameter was found, not that
  // the value was stored unchanged. The change count is not touched.
  parameter->SetNormalizedValue(value);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* numChunks) const
{
  if (!numChunks)
    return AAX_ERROR_NULL_OBJECT;
  *numChunks = 0;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t /*index*/,
                                                      AAX_CTypeID* chunkID) const
{
  // Cleared even though the call fails: with a count of 0, no index is valid.
  if (chunkID)
    *chunkID = 0;
  return AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID /*chunkID*/, uint32_t* size) const
{
  if (size)
    *size = 0;
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID /*chunkID*/,
                                           AAX_SPlugInChunk* /*chunk*/) const
{
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID /*chunkID*/,
                                           const AAX_SPlugInChunk* /*chunk*/)
{
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk* /*chunk*/,
                                                     AAX_CBoolean* isEqual) const
{
  // Equality is reported without looking at the chunk, since this class keeps no chunk state to
  // compare with.
  if (!isEqual)
    return AAX_ERROR_NULL_OBJECT;
  *isEqual = 1;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* numChanges) const
{
  if (!numChanges)
    return AAX_ERROR_NULL_OBJECT;
  *numChanges = mNumPlugInChanges.load();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex /*fieldIndex*/, void* data,
                                                 uint32_t size) const
{
  if (!data)
    return AAX_ERROR_NULL_OBJECT;
  // The field receives this object's address, so it must hold at least one pointer; bytes beyond
  // that are left as they were.
  if (size < sizeof(AAX_CEffectParameters*))
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  // The pointer's type matters: whoever reads the field must take it as AAX_CEffectParameters*,
  // because a base class pointer may have a different address. No reference is added, so the field
  // does not keep the object alive.
  auto* self = const_cast<AAX_CEffectParameters*>(this);
  std::memcpy(data, &self, sizeof self);
  return AAX_SUCCESS;
}

AAX_CParameter* AAX_CEffectParameters::AddParameter(std::unique_ptr<AAX_CParameter> parameter)
{
  // The order of adding sets the host's index. The pointer must not be null, as the searches
  // dereference each entry. Duplicate identifiers are accepted, but lookups by identifier then
  // find only the first.
  mParameters.push_back(std::move(parameter));
  // The returned pointer stays valid as the vector grows, because growth moves the unique_ptrs and
  // not the parameters.
  return mParameters.back().get();
}

AAX_CParameter* AAX_CEffectParameters::FindParameter(AAX_CParamID identifier) const noexcept
{
  if (!identifier)
    return nullptr;
  for (const auto& parameter : mParameters)
    if (parameter->Identifier() == identifier)
      return parameter.get();
  return nullptr;
}

AAX_CParameter* AAX_CEffectParameters::ParameterAt(int32_t index) const noexcept
{
  // Negative values are rejected before the cast to size_t, which would turn -1 into a huge index.
  // With three parameters, 0 to 2 pass and 3 gives null.
  if (index < 0 || index >= NumParameters())
    return nullptr;
  return mParameters[static_cast<size_t>(index)].get();
}
