#pragma once

namespace iplug {

// Editor width and height in units (unscaled) and its draw scale.
struct EditorSize
{
  int width = 0;
  int height = 0;
  float scale = 0.0f;
};

} // namespace iplug
