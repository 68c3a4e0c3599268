#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace morvane::art {

// Writes square pictures as one Windows icon file (.ico): pictures of 256
// pixels are stored as PNG, smaller ones as 32-bit DIBs with their alpha and
// an empty AND mask, as the resource compiler copies them into RT_ICON
// entries. Returns false when the file cannot be written or a picture is not
// square or larger than 256.
[[nodiscard]] bool WriteIcon(const std::string& path, const std::vector<const Canvas*>& pictures);

} // namespace morvane::art
