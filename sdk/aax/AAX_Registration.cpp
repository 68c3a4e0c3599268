/*
 * Runs the product's describe step on a temporary wrapper and turns every exception into a result
 * code, since none may leave a noexcept function.
 */
#include "AAX_Registration.h"

#include <exception>

#include "AAX_Assert.h"
#include "AAX_ResultError.h"

AAX_Result AAXRegisterPlugin(AAX_IHostCollection* hostCollection) noexcept
{
  if (!hostCollection)
    return AAX_ERROR_NULL_OBJECT;
  try {
    // Destroyed with its descriptor wrappers when the try block ends, so pointers to them must not
    // be kept.
    AAX_VCollection collection(hostCollection);
    return DescribeAAXEffect(&collection);
  } catch (const AAX::Exception::ResultError& error) {
    // ResultError is itself a std::exception, so its handler has to come first or the specific
    // code would be lost.
    AAX_Trace(AAX_eTracePriorityHost_Critical, "AAXRegisterPlugin exception caught: %s",
              error.What().c_str());
    return error.Result();
  } catch (const std::exception& error) {
    AAX_Trace(AAX_eTracePriorityHost_Critical, "AAXRegisterPlugin exception caught: %s",
              error.what());
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  } catch (...) {
    AAX_Trace(AAX_eTracePriorityHost_Critical, "AAXRegisterPlugin exception caught: %s",
              "unknown exception");
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
}
