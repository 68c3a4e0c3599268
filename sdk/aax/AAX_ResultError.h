// AAX::Exception::ResultError: the error AAX_CheckedResult throws for a
// failing step. Carries the result code and a text naming it.
#pragma once

#include <exception>
#include <string>

#include "AAX.h"

namespace AAX {
namespace Exception {

class ResultError final : public std::exception
{
public:
  explicit ResultError(AAX_Result result);
  AAX_Result Result() const noexcept { return mResult; }
  // "<name> (<code>)", e.g. "AAX_ERROR_NULL_OBJECT (-20004)".
  const std::string& What() const noexcept { return mText; }
  const char* what() const noexcept override { return mText.c_str(); }

private:
  AAX_Result mResult;
  std::string mText;
};

} // namespace Exception
} // namespace AAX
