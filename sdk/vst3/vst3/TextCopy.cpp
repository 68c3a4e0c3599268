/*
 * Moves text between UTF-8 and UTF-16 for fixed-size record fields. The two copy functions keep
 * the last element for the terminator and clear the unused tail, so no stale memory crosses the
 * interface. Malformed input is replaced during UTF-16 conversions instead of being reported.
 */
#include "vst3/TextCopy.h"

#include <cstring>

namespace Steinberg {

// A null source yields an all-zero field; a null destination or a size below 1 leaves memory
// untouched.
void CopyText8(char8* dst, const char8* src, int size) {
  if (!dst || size <= 0) return;
  int n = 0;
  if (src) {
    while (n < size - 1 && src[n] != 0) {
      dst[n] = src[n];
      ++n;
    }
  }
  std::memset(dst + n, 0, static_cast<size_t>(size - n));
}

namespace {
// Returns the next code point of UTF-8 text and advances p; U+FFFD on bad input.
char32_t NextCodePoint(const unsigned char*& p) {
  const unsigned c = *p++;
  if (c < 0x80) return c;
  int extra = 0;
  char32_t cp = 0;
  // The lead byte gives the number of continuation bytes and the first payload bits. E2 82 AC
  // starts with 2, becomes 0x82, then 0x20AC.
  if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
  else return 0xFFFD;
  for (int i = 0; i < extra; ++i) {
    // The offending byte is not consumed, so the next call starts there: C3 41 gives U+FFFD, then
    // A.
    if ((*p & 0xC0) != 0x80) return 0xFFFD;  // stops at NUL too
    cp = (cp << 6) | (*p++ & 0x3Fu);
  }
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}
}  // namespace

void CopyUtf8ToUtf16(char16* dst, const char8* src, int units) {
  if (!dst || units <= 0) return;
  int n = 0;
  if (src) {
    const auto* p = reinterpret_cast<const unsigned char*>(src);
    while (*p != 0 && n < units - 1) {
      const char32_t cp = NextCodePoint(p);
      if (cp < 0x10000) {
        dst[n++] = static_cast<char16>(cp);
      } else {
        // A surrogate pair that would reach the terminator's place is dropped whole, not split.
        if (n + 2 > units - 1) break;
        // U+1F600 gives v = 0xF600 and the pair D83D DE00.
        const char32_t v = cp - 0x10000;
        dst[n++] = static_cast<char16>(0xD800 + (v >> 10));
        dst[n++] = static_cast<char16>(0xDC00 + (v & 0x3FF));
      }
    }
  }
  for (int i = n; i < units; ++i) dst[i] = 0;
}

std::string Utf16ToUtf8(const char16* src, int maxUnits) {
  std::string out;
  if (!src) return out;
  for (int i = 0; i < maxUnits && src[i] != 0; ++i) {
    char32_t cp = src[i];
    // The bound is tested before src[i + 1] is read, so a high surrogate in the last unit counts
    // as unpaired.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < maxUnits && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(src[i + 1]) - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace Steinberg
