/*
 * Converts between PNG data and PixelBuffer through the stb libraries, reporting failure by
 * returning false. Decoding runs from file to memory to header check to pixels, so both decode
 * entry points share the same size limits. Writing encodes wholly in memory and then saves the
 * bytes.
 */
#include "PNGCodec.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace iplug {

namespace {

// Largest picture accepted, in pixels per side; the artwork's tallest strip
// is 10614 pixels.
constexpr int kMaxSide = 1 << 15;

// Appends to the vector passed as context, so output split over several calls would still join in
// order.
void AppendBytes(void* context, void* data, int size)
{
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

} // namespace

bool PNGCodec::ReadInfo(const uint8_t* data, size_t size, int& width, int& height)
{
  width = height = 0;
  // stb takes the length as an int, so a larger size must be refused before the cast.
  if (!data || size == 0 || size > static_cast<size_t>(INT_MAX))
    return false;
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &comp))
    return false;
  // A side of 32768 passes; 32769 is refused.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
    return false;
  width = w;
  height = h;
  return true;
}

bool PNGCodec::Decode(const uint8_t* data, size_t size, PixelBuffer& out)
{
  int w = 0, h = 0;
  // Checking the header first rejects an oversized picture before its pixels are decoded.
  if (!ReadInfo(data, size, w, h))
    return false;
  int comp = 0;
  // The final 4 forces RGBA output whatever channels the file has.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &comp, 4);
  if (!pixels)
    return false;
  out.AssignFromStraightRGBA(pixels, w, h);
  stbi_image_free(pixels);
  return true;
}

bool PNGCodec::DecodeFile(const std::string& path, PixelBuffer& out)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file arrives as size 0, which ReadInfo rejects.
  return Decode(bytes.data(), bytes.size(), out);
}

bool PNGCodec::WriteFile(const std::string& path, const PixelBuffer& pixels)
{
  if (pixels.Empty())
    return false;
  // PNG stores colour not multiplied by alpha.
  const std::vector<uint8_t> rgba = pixels.ToStraightRGBA();
  std::vector<uint8_t> encoded;
  if (!stbi_write_png_to_func(AppendBytes, &encoded, pixels.Width(), pixels.Height(), 4, rgba.data(),
                              pixels.Width() * 4))
    return false;
  // Opened only after encoding succeeds, so a failed encode leaves an existing file untouched.
  std::ofstream out(path, std::ios::binary);
  if (!out)
    return false;
  out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
  return static_cast<bool>(out);
}

} // namespace iplug
