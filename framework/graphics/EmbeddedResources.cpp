/*
 * Builds the names of scaled pictures and looks up resource bytes by name and type. On Windows the
 * lookup asks the module's own resources; elsewhere it scans the linked table in order. Both hand
 * out a pointer to the bytes in place, and both clear the outputs first, so a failed lookup leaves
 * null and size 0.
 */
#include "EmbeddedResources.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include "EmbeddedResourceTable.h"
#endif

namespace iplug {

namespace {

// Removes one surrounding pair of quotes; the length test keeps a lone quote character from
// counting as both ends.
std::string StripQuotes(const char* s)
{
  std::string out = s ? s : "";
  if (out.size() >= 2 && out.front() == '"' && out.back() == '"')
    out = out.substr(1, out.size() - 2);
  return out;
}

// Only the table lookup calls this, so a Windows build would otherwise warn.
[[maybe_unused]] bool EqualNoCase(const std::string& a, const std::string& b)
{
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

} // namespace

std::string EmbeddedResources::ScaledName(const char* fileName, int scale)
{
  const std::string name = fileName ? fileName : "";
  const size_t dot = name.find_last_of('.');
  const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
  char buf[32];
  std::snprintf(buf, sizeof(buf), "@%dx", scale);
  return base + buf + ext;
}

std::string EmbeddedResources::ResourceTypeOf(const char* fileName)
{
  const std::string name = fileName ? fileName : "";
  const size_t dot = name.find_last_of('.');
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  // The cast matters because toupper is undefined for negative char values.
  for (char& c : ext)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

#ifdef _WIN32

bool EmbeddedResources::Find(void* moduleHandle, const char* name, const char* type, const uint8_t*& data,
                             size_t& size)
{
  data = nullptr;
  size = 0;
  if (!name || !type)
    return false;
  // Resource names are stored in upper case inside quote characters.
  std::string stored = "\"" + StripQuotes(name) + "\"";
  for (char& c : stored)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  HMODULE module = static_cast<HMODULE>(moduleHandle);
  HRSRC res = FindResourceA(module, stored.c_str(), type);
  if (!res)
    return false;
  HGLOBAL handle = LoadResource(module, res);
  // The locked pointer needs no unlocking or freeing and lasts while the module stays loaded.
  const void* p = handle ? LockResource(handle) : nullptr;
  if (!p)
    return false;
  data = static_cast<const uint8_t*>(p);
  size = SizeofResource(module, res);
  return true;
}

#else

bool EmbeddedResources::Find(void* /*moduleHandle*/, const char* name, const char* type, const uint8_t*& data,
                             size_t& size)
{
  data = nullptr;
  size = 0;
  if (!name || !type)
    return false;
  const std::string wantName = StripQuotes(name);
  const std::string wantType = type;
  const int n = MorvaneResourceCount();
  for (int i = 0; i < n; ++i)
  {
    const char* resName = nullptr;
    const char* resType = nullptr;
    unsigned short language = 0;
    const unsigned char* resData = nullptr;
    unsigned long resSize = 0;
    if (!MorvaneResourceAt(i, &resName, &resType, &language, &resData, &resSize))
      continue;
    if (!resName || !resType || !resData)
      continue;
    // The first match wins, whatever its language; case and quotes do not matter in the name.
    if (EqualNoCase(resType, wantType) && EqualNoCase(StripQuotes(resName), wantName))
    {
      data = resData;
      size = static_cast<size_t>(resSize);
      return true;
    }
  }
  return false;
}

#endif

} // namespace iplug
