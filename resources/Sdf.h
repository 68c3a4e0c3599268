#pragma once

#include <algorithm>
#include <cmath>

// Signed distance functions for the generator's shapes, in pixels: negative
// inside, positive outside. Coverage() turns a distance into an anti-aliased
// pixel coverage (a one-pixel ramp across the edge, which matches the exact
// area coverage of a straight edge through the pixel centre closely).
namespace morvane::art::sdf {

inline float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Soft coverage for shadows and glows: 1 well inside, 0 beyond `blur` pixels.
inline float Soft(float distance, float blur) {
  const float t = std::clamp(0.5f - distance / (2.0f * blur), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

inline float Circle(float px, float py, float cx, float cy, float radius) {
  return std::hypot(px - cx, py - cy) - radius;
}

// Ring between two radii (inner < outer).
inline float Ring(float px, float py, float cx, float cy, float inner, float outer) {
  const float d = std::hypot(px - cx, py - cy);
  return std::max(d - outer, inner - d);
}

// Axis-aligned box from (x0, y0) to (x1, y1) with corner radius r.
inline float RoundedBox(float px, float py, float x0, float y0, float x1, float y1, float r) {
  const float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
  const float hx = 0.5f * (x1 - x0) - r, hy = 0.5f * (y1 - y0) - r;
  const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Capsule around the segment (ax, ay)-(bx, by) with half-width w.
inline float Capsule(float px, float py, float ax, float ay, float bx, float by, float w) {
  const float vx = bx - ax, vy = by - ay;
  const float len2 = vx * vx + vy * vy;
  const float t = len2 > 0.0f ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0f, 1.0f)
                              : 0.0f;
  return std::hypot(px - (ax + vx * t), py - (ay + vy * t)) - w;
}

// Segment with flat (butt) ends and half-width w.
inline float Bar(float px, float py, float ax, float ay, float bx, float by, float w) {
  const float vx = bx - ax, vy = by - ay;
  const float len = std::hypot(vx, vy);
  if (len <= 0.0f) return std::hypot(px - ax, py - ay) - w;
  const float ux = vx / len, uy = vy / len;
  const float along = (px - ax) * ux + (py - ay) * uy;
  const float across = std::fabs(-(px - ax) * uy + (py - ay) * ux);
  const float dAlong = std::fabs(along - 0.5f * len) - 0.5f * len;
  const float dAcross = across - w;
  const float ox = std::max(dAlong, 0.0f), oy = std::max(dAcross, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(dAlong, dAcross), 0.0f);
}

// Tapered segment: half-width wa at (ax, ay) narrowing linearly to wb at
// (bx, by), with round ends (an uneven capsule, as for a meter needle).
inline float Tapered(float px, float py, float ax, float ay, float bx, float by, float wa,
                     float wb) {
  const float vx = bx - ax, vy = by - ay;
  const float len2 = vx * vx + vy * vy;
  const float t = len2 > 0.0f ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0f, 1.0f)
                              : 0.0f;
  return std::hypot(px - (ax + vx * t), py - (ay + vy * t)) - (wa + (wb - wa) * t);
}

} // namespace morvane::art::sdf
