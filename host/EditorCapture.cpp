#include "EditorCapture.h"

#include <cstdio>

int CaptureEditorPng(Steinberg::Vst::IComponent*, Steinberg::Vst::IEditController*, const char*) {
  std::fprintf(stderr, "editor capture is not available in this build\n");
  return 1;
}
