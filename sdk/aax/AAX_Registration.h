// The SDK's registration of the module's effects with a host collection.
#pragma once

#include "AAX.h"
#include "AAX_IHostCollection.h"
#include "AAX_VCollection.h"

// Provided by the product: describes its effects into the collection.
// Returns AAX_SUCCESS or a non-zero result; may throw
// AAX::Exception::ResultError.
AAX_Result DescribeAAXEffect(AAX_VCollection* collection);

// Wraps the host's collection, runs DescribeAAXEffect and returns its result.
// A thrown ResultError is caught, written to the host's trace as
// "AAXRegisterPlugin exception caught: <text>", and its result returned; any
// other exception gives AAX_ERROR_UNKNOWN_EXCEPTION. Never throws.
AAX_Result AAXRegisterPlugin(AAX_IHostCollection* hostCollection) noexcept;
