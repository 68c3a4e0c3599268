/*
 * The throw comes before the store, so a failing result never reaches mResult.
 */
#include "AAX_CheckedResult.h"

#include "AAX_ResultError.h"

void AAX_CheckedResult::Check(AAX_Result result)
{
  if (result != AAX_SUCCESS)
    throw AAX::Exception::ResultError(result);
  mResult = result;
}
