#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace iplug {

// Finds resources embedded in the module. Every lookup of the graphics layer
// goes through here, so the platform's own resource mechanism (the module
// handle's resources on Windows) replaces only this class.
class EmbeddedResources final
{
public:
  EmbeddedResources() = delete;

  // Looks for a resource whose name, without the quote characters around
  // it, equals `name` regardless of case, and whose type equals `type`
  // regardless of case. moduleHandle identifies the module on Windows and is
  // unused elsewhere. Returns false (data null, size 0) when there is none.
  static bool Find(void* moduleHandle, const char* name, const char* type, const uint8_t*& data, size_t& size);

  // "%s@%dx%s" of a file name: "BG.png" at scale 2 gives "BG@2x.png". A name
  // without an extension gets the suffix at its end.
  static std::string ScaledName(const char* fileName, int scale);

  // The extension of a file name in upper case without the dot ("PNG").
  static std::string ResourceTypeOf(const char* fileName);
};

} // namespace iplug
