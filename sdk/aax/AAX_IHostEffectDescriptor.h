// Host side of one effect's descriptor.
#pragma once

#include "AAX.h"
#include "AAX_IHostComponentDescriptor.h"

class AAX_IHostEffectDescriptor
{
public:
  virtual ~AAX_IHostEffectDescriptor() = default;
  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(uint32_t category) = 0;
  // procedure is a creation function: AAX_CreateEffectParametersProc for
  // identifier 0, AAX_CreateEffectGUIProc for identifier 1.
  virtual AAX_Result AddProcPtr(void* procedure, AAX_CProcPtrID procID) = 0;
  // A new component descriptor owned by this effect, or null.
  virtual AAX_IHostComponentDescriptor* NewComponentDescriptor() = 0;
  virtual AAX_Result AddComponent(AAX_IHostComponentDescriptor* component) = 0;
};
