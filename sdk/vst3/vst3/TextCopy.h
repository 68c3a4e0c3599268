#pragma once
// Bounded text copies between 8-bit (UTF-8) and UTF-16 fields of the
// interface's fixed-size records. Every copy NUL-terminates and fills the rest
// of the field with zeros.

#include <string>

#include "vst3/Types.h"

namespace Steinberg {

// Copies at most size - 1 bytes of src into dst[size], zero-filling the rest.
void CopyText8(char8* dst, const char8* src, int size);
// Decodes UTF-8 src into dst[units] as UTF-16, zero-filling the rest. Invalid
// sequences become U+FFFD.
void CopyUtf8ToUtf16(char16* dst, const char8* src, int units);
// Encodes a NUL-terminated UTF-16 text of at most maxUnits units as UTF-8.
std::string Utf16ToUtf8(const char16* src, int maxUnits);
// Field variants.
template <int N>
void CopyText8(char8 (&dst)[N], const char8* src) { CopyText8(dst, src, N); }
template <int N>
void CopyUtf8ToUtf16(char16 (&dst)[N], const char8* src) { CopyUtf8ToUtf16(dst, src, N); }

}  // namespace Steinberg
