#pragma once
// The SDK's exception for a failed call deep inside a description: it carries the result code
// up to the registration entry.
#include <exception>

#include "AAX.h"

namespace AAX::Exception
{
class ResultError : public std::exception
{
public:
  explicit ResultError(AAX_Result result) noexcept : mResult(result) {}
  AAX_Result Result() const noexcept { return mResult; }
  const char* what() const noexcept override { return "AAX call failed"; }

private:
  AAX_Result mResult;
};

// Raises ResultError for anything but success.
inline void ThrowIfFailed(AAX_Result result)
{
  if (result != AAX_SUCCESS)
    throw ResultError(result);
}
} // namespace AAX::Exception
