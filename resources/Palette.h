#pragma once

#include "Colour.h"

// The faceplate's colours: a dark graphite panel, warm off-white print, an
// amber accent, black knobs with satin metal skirts and a cream meter dial.
namespace morvane::art::palette {

constexpr Colour kPanelTop = Rgb8(0x37, 0x3a, 0x40);
constexpr Colour kPanelBottom = Rgb8(0x22, 0x24, 0x28);
constexpr Colour kPrint = Rgb8(0xec, 0xe7, 0xdb);
constexpr Colour kPrintDim = Rgb8(0xa8, 0xa4, 0x9a);
constexpr Colour kAccent = Rgb8(0xe0, 0x8a, 0x2e);
constexpr Colour kGrooveDark = Rgb8(0x12, 0x13, 0x15);
constexpr Colour kGrooveLight = Rgb8(0x4c, 0x50, 0x57);

constexpr Colour kKnobCapTop = Rgb8(0x3c, 0x3f, 0x45);
constexpr Colour kKnobCapBottom = Rgb8(0x16, 0x17, 0x1a);
constexpr Colour kKnobSkirt = Rgb8(0x6d, 0x71, 0x78);
constexpr Colour kPointer = Rgb8(0xf6, 0xf3, 0xec);

constexpr Colour kDialLight = Rgb8(0xf2, 0xec, 0xdc);
constexpr Colour kDialDark = Rgb8(0xd9, 0xd0, 0xb8);
constexpr Colour kDialInk = Rgb8(0x22, 0x21, 0x1f);
constexpr Colour kDialRed = Rgb8(0xc4, 0x32, 0x22);
constexpr Colour kNeedle = Rgb8(0x16, 0x16, 0x17);

constexpr Colour kLampOff = Rgb8(0x4a, 0x1e, 0x15);
constexpr Colour kLampOn = Rgb8(0xff, 0x5c, 0x2b);
constexpr Colour kLampCore = Rgb8(0xff, 0xd9, 0xa8);

constexpr Colour kShadow = Rgb8(0, 0, 0);
constexpr Colour kWhite = Rgb8(0xff, 0xff, 0xff);

} // namespace morvane::art::palette
