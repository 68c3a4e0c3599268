#pragma once
// Morvane's identity, written once: names, four-character codes, versions,
// channel configurations and editor size. The plug-in's configuration
// record, the VST3 class record, the AAX description and the editor take
// their values from here, and CMake reads the text values of this file
// (cmake/MorvaneIdentity.cmake) for the Windows version resource. Keep every
// text value on one line of the form: constexpr char kName[] = "value";
//
// Standard library only, so that a packaging can read the identity without
// the plug-in class and the engine.

#include <cstdint>

namespace morvane {

constexpr char kPluginName[] = "Morvane";
constexpr char kProductName[] = "Morvane";
constexpr char kMfrName[] = "VelmoreKraftlab";
// The maker's name as hosts display it (AAX).
constexpr char kMfrDisplayName[] = "Velmore Kraftlab";
constexpr char kMfrURL[] = "https://www.velmorekraftlab.com";
constexpr char kMfrEmail[] = "support@velmorekraftlab.com";

// Four-character codes of the maker and the plug-in.
constexpr char kMfrCode[] = "Velk";
constexpr char kPluginCode[] = "MRV1";

// The plug-in's version, major.minor.patch, as hosts see it.
constexpr char kVersion[] = "1.0.0";
// The Windows version resource's file and product version (major.minor.patch;
// the fourth number is 0). Independent of kVersion.
constexpr char kFileVersion[] = "0.0.1";

// Mono in and out, stereo in and out.
constexpr char kChannelIO[] = "1-1 2-2";
constexpr int kLatencySamples = 0;

// The editor's layout size in units (draw scale 1), and the sizes it may be
// resized between: draw scales 0.5 to 2.
constexpr int kEditorWidth = 734;
constexpr int kEditorHeight = 312;
constexpr int kEditorMinWidth = kEditorWidth / 2;
constexpr int kEditorMaxWidth = kEditorWidth * 2;
constexpr int kEditorMinHeight = kEditorHeight / 2;
constexpr int kEditorMaxHeight = kEditorHeight * 2;

// A four-character code as a 32-bit value, the first character in the most
// significant byte.
constexpr uint32_t FourCC(const char (&code)[5])
{
  return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

// "major.minor.patch" packed as major << 16 | minor << 8 | patch.
constexpr int32_t PackedVersion(const char* text)
{
  int32_t parts[3] = {0, 0, 0};
  int part = 0;
  for (; *text != '\0' && part < 3; ++text)
  {
    if (*text == '.')
      ++part;
    else
      parts[part] = parts[part] * 10 + (*text - '0');
  }
  return (parts[0] << 16) | (parts[1] << 8) | parts[2];
}

constexpr int32_t kVendorVersion = PackedVersion(kVersion);

} // namespace morvane
