#pragma once
// The AAX effect description of Morvane: one effect, "Morvane", in the
// dynamics category, with one processing component per channel
// configuration ("1-1" mono, then "2-2" stereo), the framework's two
// creation procedures, the bundle identifier, the maker's display name and
// the package version. DescribeAAXEffect (declared by the SDK's
// registration) runs on the host's registration thread.

#include "AAX.h"
#include "AAX_Registration.h"
#include "MorvaneIdentity.h"

// Fixed values of the description; the names, codes, channel configurations
// and version come from MorvaneIdentity.h.
constexpr const char* kAAXEffectID = "com.VelmoreKraftlab.aax.Morvane";
constexpr const char* kAAXManufacturerName = morvane::kMfrDisplayName;
constexpr uint32_t kAAXPlugInCategory = AAX_ePlugInCategory_Dynamics;

// Type codes per channel configuration, in configuration order.
constexpr AAX_CTypeID kAAXNativeTypeIDs[] = {AAX_MakeTypeID('I', 'E', 'F', '1'),
                                             AAX_MakeTypeID('I', 'E', 'F', '2')};
constexpr AAX_CTypeID kAAXAudioSuiteTypeIDs[] = {AAX_MakeTypeID('I', 'E', 'A', '1'),
                                                 AAX_MakeTypeID('I', 'E', 'A', '2')};
