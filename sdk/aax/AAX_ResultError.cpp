/*
 * Builds the text at construction, so what() can return a pointer into the stored string.
 */
#include "AAX_ResultError.h"

namespace AAX {
namespace Exception {

ResultError::ResultError(AAX_Result result)
  : mResult(result)
  , mText(std::string(AAX_ResultName(result)) + " (" + std::to_string(result) + ")")
{
}

} // namespace Exception
} // namespace AAX
