// The effect's parameter and state interface, implemented by the module
// (AAX_CEffectParameters) and called by the host. Unless noted, the host calls
// it from its main thread; none of these calls is made while another of them
// runs on the same object.
#pragma once

#include "AAX.h"
#include "AAX_IACFUnknown.h"
#include "AAX_IController.h"

class AAX_IEffectParameters : public AAX_IACFUnknown
{
public:
  // Connects the instance to its host controller and initialises the effect.
  virtual AAX_Result Initialize(AAX_IController* controller) = 0;
  virtual AAX_Result Uninitialize() = 0;

  // Parameters, known by identifier texts.
  virtual AAX_Result GetNumberOfParameters(int32_t* numParameters) const = 0;
  virtual AAX_Result GetMasterBypassParameter(char* identifier, int32_t capacity) const = 0;
  virtual AAX_Result GetParameterIDFromIndex(int32_t index, char* identifier,
                                             int32_t capacity) const = 0;
  virtual AAX_Result GetParameterIndex(AAX_CParamID identifier, int32_t* index) const = 0;
  virtual AAX_Result GetParameterName(AAX_CParamID identifier, char* name,
                                      int32_t capacity) const = 0;
  virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID identifier,
                                                 double* value) const = 0;
  virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID identifier,
                                                        double* value) const = 0;
  virtual AAX_Result GetParameterValueString(AAX_CParamID identifier, char* text,
                                             int32_t capacity) const = 0;
  // A change request (automation, a control surface): applied through
  // UpdateParameterNormalizedValue.
  virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID identifier, double value) = 0;
  // The host's confirmed value of a parameter.
  virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                                    AAX_EUpdateSource source) = 0;

  // State chunks.
  virtual AAX_Result GetNumberOfChunks(int32_t* numChunks) const = 0;
  virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const = 0;
  virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const = 0;
  // chunk points to a buffer of AAX_ChunkAllocationSize(GetChunkSize) bytes.
  virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const = 0;
  virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) = 0;
  virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk,
                                        AAX_CBoolean* isEqual) const = 0;
  // Count of state changes made by the plug-in (the host's "modified" mark).
  virtual AAX_Result GetNumberOfChanges(int32_t* numChanges) const = 0;

  // Fills the instance's private data for the processing callback: writes
  // the instance pointer into data (size bytes).
  virtual AAX_Result ResetFieldData(AAX_CFieldIndex fieldIndex, void* data,
                                    uint32_t size) const = 0;
};

// Creation procedure 0: a new effect with one reference, or null.
using AAX_CreateEffectParametersProc = AAX_IEffectParameters*(AAX_CALLBACK*)();
