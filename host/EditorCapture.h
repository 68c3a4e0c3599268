#pragma once
// Saves a picture of the plug-in's editor as a PNG file. Returns 0 on
// success, non-zero (after printing a one-line reason) otherwise.

#include "vst3/Component.h"
#include "vst3/EditController.h"

int CaptureEditorPng(Steinberg::Vst::IComponent* component, Steinberg::Vst::IEditController* controller,
                     const char* path);
