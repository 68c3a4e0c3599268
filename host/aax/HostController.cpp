/*
 * Answers queries from values set at construction, returning an error for a null output pointer
 * before anything is written.
 */
#include "HostController.h"

AAX_Result HostController::GetSampleRate(AAX_CSampleRate* sampleRate) const
{
  if (!sampleRate)
    return AAX_ERROR_NULL_OBJECT;
  *sampleRate = mSampleRate;
  return AAX_SUCCESS;
}

AAX_Result HostController::GetInputStemFormat(uint32_t* stemFormat) const
{
  if (!stemFormat)
    return AAX_ERROR_NULL_OBJECT;
  *stemFormat = mStemFormat;
  return AAX_SUCCESS;
}

AAX_Result HostController::GetOutputStemFormat(uint32_t* stemFormat) const
{
  // One stem format serves both directions.
  return GetInputStemFormat(stemFormat);
}
