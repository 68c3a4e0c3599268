#pragma once
// This product's values for the framework's AAX component record: one
// record per channel configuration of the plug-in.

#include "AAX.h"
#include "IPlugAAXSetupInfo.h"
#include "IPlugStructs.h"

// The stem format for the channel count of one bus of a configuration:
// direction 0 names an input bus, 1 an output bus. Counts without a layout
// (0, 11 to 15, above 16, negative) give AAX_eStemFormat_None, and so does a
// bus that the configuration does not have.
uint32_t StemFormatForChannels(const iplug::IOConfig& config, int direction, int busIndex) noexcept;

// The stem format for a channel count (the table behind StemFormatForChannels).
uint32_t StemFormatForChannelCount(int channels) noexcept;

// Writes this product's values for one configuration into a defaulted record.
void FillAAXSetupInfo(const iplug::IOConfig& config, AAX_CTypeID nativeID,
                      AAX_CTypeID audioSuiteID, iplug::AAXSetupInfo& setupInfo) noexcept;
