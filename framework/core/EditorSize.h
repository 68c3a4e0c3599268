#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace iplug {

// Editor width and height in units (unscaled) and its draw scale.
struct EditorSize
{
  int width = 0;
  int height = 0;
  float scale = 0.0f;
};

// The bounds every resize of an editor clamps to. Without bounds of its own
// a resize takes any size and scale.
struct EditorSizeLimits
{
  EditorSize min{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                 -std::numeric_limits<float>::infinity()};
  EditorSize max{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                 std::numeric_limits<float>::infinity()};

  // The size a resize to requested ends at: each value clamped to the bounds
  // (an infinite scale to the nearer bound); a scale that is not a number
  // keeps currentScale.
  EditorSize Constrain(const EditorSize& requested, float currentScale) const noexcept
  {
    EditorSize size;
    size.width = std::clamp(requested.width, min.width, max.width);
    size.height = std::clamp(requested.height, min.height, max.height);
    size.scale = std::isnan(requested.scale) ? currentScale : std::clamp(requested.scale, min.scale, max.scale);
    return size;
  }
};

} // namespace iplug
