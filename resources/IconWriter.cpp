#include "IconWriter.h"

#include <cstdint>
#include <fstream>

#include "PngWriter.h"

namespace morvane::art {

namespace {

void Put16(std::vector<unsigned char>& out, uint32_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// BITMAPINFOHEADER with twice the height (colour rows, then the AND mask),
// bottom-up BGRA rows, then a mask of zero bits (rows padded to 4 bytes).
std::vector<unsigned char> EncodeDib(const Canvas& picture) {
  const auto size = static_cast<uint32_t>(picture.Width());
  const std::vector<unsigned char> rgba = picture.ToRgba8();
  const uint32_t maskRow = ((size + 31) / 32) * 4;
  std::vector<unsigned char> out;
  Put32(out, 40);        // biSize
  Put32(out, size);      // biWidth
  Put32(out, 2 * size);  // biHeight: colour and mask
  Put16(out, 1);         // biPlanes
  Put16(out, 32);        // biBitCount
  Put32(out, 0);         // biCompression: BI_RGB
  Put32(out, size * size * 4 + maskRow * size);
  for (int i = 0; i < 4; ++i) Put32(out, 0);  // resolution, palette
  for (uint32_t y = size; y-- > 0;) {
    for (uint32_t x = 0; x < size; ++x) {
      const unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  out.resize(out.size() + static_cast<size_t>(maskRow) * size, 0);
  return out;
}

} // namespace

bool WriteIcon(const std::string& path, const std::vector<const Canvas*>& pictures) {
  std::vector<std::vector<unsigned char>> images;
  for (const Canvas* picture : pictures) {
    if (!picture || picture->Width() != picture->Height() || picture->Width() > 256) return false;
    if (picture->Width() == 256) {
      const std::vector<unsigned char> rgba = picture->ToRgba8();
      images.push_back(EncodeRgbaPng(256, 256, rgba.data()));
      if (images.back().empty()) return false;
    } else {
      images.push_back(EncodeDib(*picture));
    }
  }
  // ICONDIR, then one 16-byte ICONDIRENTRY per image, then the images.
  std::vector<unsigned char> file;
  Put16(file, 0);
  Put16(file, 1);  // an icon, not a cursor
  Put16(file, static_cast<uint32_t>(images.size()));
  auto offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = pictures[i]->Width();
    file.push_back(static_cast<unsigned char>(size == 256 ? 0 : size));  // 0 means 256
    file.push_back(static_cast<unsigned char>(size == 256 ? 0 : size));
    file.push_back(0);  // no palette
    file.push_back(0);
    Put16(file, 1);   // planes
    Put16(file, 32);  // bits per pixel
    Put32(file, static_cast<uint32_t>(images[i].size()));
    Put32(file, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

} // namespace morvane::art
