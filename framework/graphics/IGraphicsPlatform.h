#pragma once

// The graphics class the product creates on this platform: an X11 child
// window on Linux (an HWND with GDI on Windows).
#ifdef _WIN32
#include "IGraphicsWin.h"
namespace iplug {
using IGraphicsPlatform = IGraphicsWin;
}
#else
#include "IGraphicsLinux.h"
namespace iplug {
using IGraphicsPlatform = IGraphicsLinux;
}
#endif
