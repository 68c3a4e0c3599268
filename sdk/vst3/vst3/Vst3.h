#pragma once
// Everything of the VST3 binary interface in one include.

#include "vst3/AudioProcessor.h"
#include "vst3/Component.h"
#include "vst3/EditController.h"
#include "vst3/FUnknown.h"
#include "vst3/HostApplication.h"
#include "vst3/Message.h"
#include "vst3/PlugView.h"
#include "vst3/PluginFactory.h"
#include "vst3/Stream.h"
#include "vst3/Types.h"
#include "vst3/UnitInfo.h"
