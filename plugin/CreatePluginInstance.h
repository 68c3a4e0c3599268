#pragma once

#include "IPlugFormat.h"

// Creation thread. Builds one Morvane under the process-wide creation lock,
// held from before the allocation until construction has finished, and
// returns its host-facing interface (see PluginHostInterface). context is
// passed through to the object unread. An allocation failure propagates as an
// exception after the partly built object was destroyed, its memory freed and
// the lock released.
iplug::PluginHostInterface CreatePluginInstance(void* context);
