// AAX_CheckedResult: holds the result of a sequence of SDK calls and throws
// AAX::Exception::ResultError as soon as one of them is non-zero, so a
// describe step reads as a plain sequence of assignments. Not for the audio
// thread.
#pragma once

#include "AAX.h"

class AAX_CheckedResult final
{
public:
  AAX_CheckedResult() = default;
  AAX_CheckedResult(AAX_Result result) { Check(result); } // NOLINT: implicit by design
  AAX_CheckedResult& operator=(AAX_Result result)
  {
    Check(result);
    return *this;
  }
  // The last result assigned: AAX_SUCCESS unless an assignment threw.
  AAX_Result Result() const noexcept { return mResult; }

private:
  void Check(AAX_Result result);
  AAX_Result mResult = AAX_SUCCESS;
};
