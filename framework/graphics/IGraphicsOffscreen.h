#pragma once

#include "IGraphics.h"

namespace iplug {

// Graphics without a window: draws into its back buffer only. For tests and
// for tools that save the editor as a picture.
class IGraphicsOffscreen final : public IGraphics
{
public:
  using IGraphics::IGraphics;

protected:
  // UI thread; nothing to open, present or resize.
  void* PlatformOpenWindow(void*) override { return nullptr; }
  void PlatformCloseWindow() override {}
  void PlatformPresent(const std::vector<IRECT>&) override {}
  void PlatformWindowSizeChanged() override {}
  void PlatformSetCursor(ECursor) override {}
};

} // namespace iplug
