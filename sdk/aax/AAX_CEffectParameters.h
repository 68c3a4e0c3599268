// AAX_CEffectParameters: the SDK's base for an effect's parameter and state
// object. It holds the host's controller, the host-visible parameter objects
// (AAX_CParameter) and the count of plug-in-side state changes, and gives
// every AAX_IEffectParameters call a default that a framework wrapper may
// override.
//
// Lifecycle: created by creation procedure 0 with one reference; the host
// calls Initialize once (EffectInit runs there), then parameter, chunk and
// processing calls, then Uninitialize; the last Release deletes the object.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "AAX.h"
#include "AAX_CParameter.h"
#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "CACFUnknown.h"

// Identifier text of the wrapper's own bypass parameter.
constexpr const char* cDefaultMasterBypassID = "MasterBypassID";

class AAX_CEffectParameters : public AAX_IEffectParameters, public CACFUnknown
{
public:
  AAX_CEffectParameters();
  ~AAX_CEffectParameters() override;

  // Any thread.
  uint32_t AddRef() override;
  uint32_t Release() override;

  // Host's thread.
  AAX_Result Initialize(AAX_IController* controller) override;
  AAX_Result Uninitialize() override;

  AAX_Result GetNumberOfParameters(int32_t* numParameters) const override;
  AAX_Result GetMasterBypassParameter(char* identifier, int32_t capacity) const override;
  AAX_Result GetParameterIDFromIndex(int32_t index, char* identifier,
                                     int32_t capacity) const override;
  AAX_Result GetParameterIndex(AAX_CParamID identifier, int32_t* index) const override;
  AAX_Result GetParameterName(AAX_CParamID identifier, char* name,
                              int32_t capacity) const override;
  AAX_Result GetParameterNormalizedValue(AAX_CParamID identifier, double* value) const override;
  AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID identifier,
                                                double* value) const override;
  AAX_Result GetParameterValueString(AAX_CParamID identifier, char* text,
                                     int32_t capacity) const override;
  AAX_Result SetParameterNormalizedValue(AAX_CParamID identifier, double value) override;
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                            AAX_EUpdateSource source) override;

  AAX_Result GetNumberOfChunks(int32_t* numChunks) const override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
  AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
  AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
  AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk,
                                AAX_CBoolean* isEqual) const override;
  AAX_Result GetNumberOfChanges(int32_t* numChanges) const override;

  AAX_Result ResetFieldData(AAX_CFieldIndex fieldIndex, void* data,
                            uint32_t size) const override;

  // Copies text into a host buffer of capacity bytes, truncating; NUL-terminated.
  // For names, which stay recognisable when cut short.
  static AAX_Result CopyText(const char* text, char* destination, int32_t capacity) noexcept;
  // Copies text whole into a host buffer of capacity bytes, NUL-terminated;
  // text that does not fit leaves the buffer empty and gives
  // AAX_ERROR_INVALID_STRING_CONVERSION. For identifiers and values, which a
  // cut would turn into another one ("1500ms" into "150").
  static AAX_Result CopyWholeText(const char* text, char* destination, int32_t capacity) noexcept;

protected:
  // Host's thread, inside Initialize, after the controller is stored.
  virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

  AAX_IController* Controller() const noexcept { return mController; }
  // Parameters are added before the host first asks for them (EffectInit).
  AAX_CParameter* AddParameter(std::unique_ptr<AAX_CParameter> parameter);
  AAX_CParameter* FindParameter(AAX_CParamID identifier) const noexcept;
  AAX_CParameter* ParameterAt(int32_t index) const noexcept;
  int32_t NumParameters() const noexcept { return static_cast<int32_t>(mParameters.size()); }
  void IncrementChangeCount() noexcept { mNumPlugInChanges.fetch_add(1); }

private:
  AAX_IController* mController = nullptr;
  std::vector<std::unique_ptr<AAX_CParameter>> mParameters;
  std::atomic<int32_t> mNumPlugInChanges{0};
};
