// The two built Windows modules as files: the export table holds exactly the
// entry points, only system DLLs are imported (the C++ run-time is linked in),
// every bitmap and the font sit under their quoted names in UK English with the
// bytes of the artwork files, and the version resource carries the table's
// values, byte for byte the same in both modules. The AAX module is signed:
// two signed-data blocks after its sections, and nothing else changed.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "PeFile.h"

using morvane::wintest::PeFile;

namespace {

// Reads the two built modules from disk and compares them with tables in this code and with the
// artwork files they were built from. PeFile gives exports, imports, sections and certificates;
// DataModule maps a module so that Windows' resource functions can search it, and the Collect
// callbacks gather what those functions enumerate into containers the tests compare whole. The
// ModuleFile tests run once per entry of kModules. The separate tests at the end compare the
// modules with each other, or the signed AAX module with its unsigned copy, and walk the
// signature's DER structures recursively.
constexpr WORD kUkEnglish = 0x0809;

struct ModuleCase
{
  // Becomes the suffix of the test names, so it may hold only letters, digits and underscores.
  const char* label;
  const char* path;
  std::vector<std::string> exports; // sorted, as the export name table is
};

const ModuleCase kModules[] = {
  {"vst3", MORVANE_TEST_VST3_MODULE, {"ExitDll", "GetPluginFactory", "InitDll"}},
  {"aax", MORVANE_TEST_AAX_MODULE,
   {"ACFCanUnloadNow", "ACFGetClassFactory", "ACFGetSDKVersion", "ACFRegisterComponent", "ACFRegisterPlugin",
    "ACFShutdown", "ACFStartup"}},
};

// GoogleTest calls this to show a parameter; without it the struct would be printed as raw bytes.
void PrintTo(const ModuleCase& c, std::ostream* os)
{
  *os << c.label << " module";
}

struct ResourceCase
{
  const wchar_t* type;
  const wchar_t* name; // as stored, quotes included
  // Null for the font, whose full path comes from a build definition instead of the artwork
  // directory.
  const char* file;    // the file whose bytes it must hold
  int width;           // PNG pixel size; 0 for the font
  int height;
};

const std::string kArt = MORVANE_TEST_ARTWORK_DIR;
const ResourceCase kResources[] = {
  {L"PNG", L"\"BG@2X.PNG\"", "BG.png", 1470, 626},
  {L"PNG", L"\"BUTTON@2X.PNG\"", "BUTTON.png", 138, 276},
  {L"PNG", L"\"ATTACK@2X.PNG\"", "ATTACK.png", 130, 520},
  {L"PNG", L"\"RELEASE@2X.PNG\"", "RELEASE.png", 130, 780},
  {L"PNG", L"\"RATIO@2X.PNG\"", "RATIO.png", 130, 650},
  {L"PNG", L"\"KNOB@2X.PNG\"", "KNOB.png", 130, 7930},
  {L"PNG", L"\"NEEDLE@2X.PNG\"", "NEEDLE.png", 274, 10614},
  {L"TTF", L"\"ROBOTO-REGULAR.TTF\"", nullptr, 0, 0},
};

// A file that cannot be opened gives an empty vector, not an error, so callers check the size
// before they compare.
std::vector<unsigned char> FileBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Narrow(const wchar_t* s)
{
  // A null pointer gives an empty string, and a character outside ASCII becomes '?', so the result
  // is fit for messages and for names known to be ASCII.
  std::string out;
  for (; s && *s; ++s)
    out.push_back(*s < 128 ? static_cast<char>(*s) : '?');
  return out;
}

std::wstring Widen(const std::string& s)
{
  return std::wstring(s.begin(), s.end());
}

std::string Lower(std::string s)
{
  // tolower is undefined for negative values, which a plain char above 127 can have, hence the
  // cast to unsigned char first.
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

uint32_t BigEndian32(const unsigned char* p)
{
  // Each byte is widened to 32 bits before the shift; as an int, a first byte of 128 or more would
  // be shifted into the sign bit.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The module mapped as data: resources readable, no code run.
class DataModule
{
public:
  explicit DataModule(const char* path)
    : mHandle(LoadLibraryExW(Widen(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
  {
  }
  ~DataModule()
  {
    if (mHandle)
      FreeLibrary(mHandle);
  }
  // A copy would free the same handle twice.
  DataModule(const DataModule&) = delete;
  DataModule& operator=(const DataModule&) = delete;

  HMODULE Get() const { return mHandle; }

  // The resource's bytes; false when it is not there.
  bool Bytes(const wchar_t* type, const wchar_t* name, WORD language, std::vector<unsigned char>& out) const
  {
    HRSRC found = FindResourceExW(mHandle, type, name, language);
    if (!found)
      return false;
    HGLOBAL loaded = LoadResource(mHandle, found);
    const auto* p = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
    if (!p)
      return false;
    // LockResource points into the mapped module, so the bytes are copied out and stay valid after
    // the module is unmapped.
    out.assign(p, p + SizeofResource(mHandle, found));
    return true;
  }

private:
  HMODULE mHandle;
};

class ModuleFile : public ::testing::TestWithParam<ModuleCase>
{
};

TEST_P(ModuleFile, ExportsExactlyTheEntryPoints)
{
  PeFile pe;
  std::string error;
  ASSERT_TRUE(pe.Load(GetParam().path, error)) << error;
  // The lists are compared as a whole: an extra name, a missing one or another order fails.
  EXPECT_EQ(pe.ExportNames(), GetParam().exports) << GetParam().label << " module exports something else";
}

TEST_P(ModuleFile, ImportsOnlySystemDlls)
{
  PeFile pe;
  std::string error;
  ASSERT_TRUE(pe.Load(GetParam().path, error)) << error;
  // With no imports found the loop below would pass without checking anything.
  ASSERT_FALSE(pe.ImportedDlls().empty());
  char system[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
  // rfind from position 0 can match only at the beginning: libgcc_s_seh-1.dll gives 0 and fails,
  // kernel32.dll gives npos and passes.
  for (const std::string& dll : pe.ImportedDlls())
  {
    // The MinGW run-time DLLs (libstdc++-6, libgcc_s_seh-1, libwinpthread-1)
    // must be linked in, not imported.
    EXPECT_NE(Lower(dll).rfind("lib", 0), 0u) << GetParam().label << " imports the run-time DLL " << dll;
    const std::string inSystem = std::string(system) + "\\" + dll;
    EXPECT_NE(GetFileAttributesA(inSystem.c_str()), INVALID_FILE_ATTRIBUTES)
      << GetParam().label << " imports " << dll << ", which is not a system DLL";
  }
}

TEST_P(ModuleFile, HoldsEveryBitmapAndTheFontUnderItsQuotedNameInUkEnglish)
{
  DataModule module(GetParam().path);
  ASSERT_NE(module.Get(), nullptr) << "cannot map " << GetParam().path;
  for (const ResourceCase& r : kResources)
  {
    SCOPED_TRACE(Narrow(r.name));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(module.Bytes(r.type, r.name, kUkEnglish, bytes))
      << GetParam().label << ": no " << Narrow(r.type) << " resource " << Narrow(r.name) << " in language 0x0809";
    const std::vector<unsigned char> expected = FileBytes(r.file ? kArt + "/" + r.file : MORVANE_TEST_FONT_FILE);
    // Catches an unreadable artwork file here, where it would otherwise be reported as a
    // difference in the module.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(bytes == expected) << "resource bytes differ from " << (r.file ? r.file : "the font file");
    if (r.width > 0)
    {
      // PNG signature, then IHDR: width, height, bit depth, colour type.
      ASSERT_GE(bytes.size(), 33u);
      // The signature takes 8 bytes and the chunk's length and type 4 each, which puts the width
      // at 16, the height at 20, the depth at 24 and the colour type at 25. The 33 bytes required
      // above are the signature plus the whole IHDR chunk: 8 + 8 + 13 + 4.
      EXPECT_EQ(BigEndian32(&bytes[16]), static_cast<uint32_t>(r.width)) << "pixel width";
      EXPECT_EQ(BigEndian32(&bytes[20]), static_cast<uint32_t>(r.height)) << "pixel height";
      EXPECT_EQ(bytes[24], 8) << "8 bits per channel";
      EXPECT_EQ(bytes[25], 6) << "colour type 6 (RGB with alpha)";
    }
    // The quote characters are part of the stored name.
    const std::wstring bare(r.name + 1, wcslen(r.name) - 2);
    std::vector<unsigned char> unused;
    EXPECT_FALSE(module.Bytes(r.type, bare.c_str(), kUkEnglish, unused))
      << "found without its quote characters";
  }
}

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
  auto* names = reinterpret_cast<std::set<std::string>*>(param);
  // Windows passes a numeric identifier in the pointer itself, so it must not be read as a string.
  // It is kept as "#101" for 101, which cannot be confused with the quoted names.
  names->insert(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : Narrow(name));
  // TRUE continues the enumeration; FALSE would stop it after the first name.
  return TRUE;
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param)
{
  reinterpret_cast<std::set<WORD>*>(param)->insert(language);
  return TRUE;
}

TEST_P(ModuleFile, PictureAndFontTypesHoldNothingElseAndOnlyUkEnglish)
{
  DataModule module(GetParam().path);
  ASSERT_NE(module.Get(), nullptr);
  // Groups the table by type, giving seven names under PNG and one under TTF, so that each type is
  // enumerated once.
  std::map<std::string, std::set<std::string>> expected;
  for (const ResourceCase& r : kResources)
    expected[Narrow(r.type)].insert(Narrow(r.name));
  for (const auto& [type, names] : expected)
  {
    std::set<std::string> found;
    // When the module lacks the type, the callback never runs and found stays empty, which the
    // comparison reports.
    EnumResourceNamesW(module.Get(), Widen(type).c_str(), CollectName, reinterpret_cast<LONG_PTR>(&found));
    EXPECT_EQ(found, names) << GetParam().label << ": resources of type " << type;
    // Goes through the names found, not those expected, so a resource that should not be there has
    // its language checked too.
    for (const std::string& name : found)
    {
      std::set<WORD> languages;
      EnumResourceLanguagesW(module.Get(), Widen(type).c_str(), Widen(name).c_str(), CollectLanguage,
                             reinterpret_cast<LONG_PTR>(&languages));
      EXPECT_EQ(languages, std::set<WORD>{kUkEnglish}) << type << " " << name << " languages";
    }
  }
}

BOOL CALLBACK CollectType(HMODULE, LPWSTR type, LONG_PTR param)
{
  auto* types = reinterpret_cast<std::vector<std::wstring>*>(param);
  // Kept as wide text because TypeArgument hands it back to Windows. A standard type such as 16 is
  // stored as "#16".
  types->push_back(IS_INTRESOURCE(type) ? L"#" + std::to_wstring(reinterpret_cast<uintptr_t>(type)) : type);
  return TRUE;
}

// The type as EnumResourceNames wants it: an integer type by its number.
LPCWSTR TypeArgument(const std::wstring& type)
{
  // "#16" becomes the identifier 16 again. For a named type the result points into the caller's
  // string and is valid only as long as that string is.
  return type[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(type.substr(1))) : type.c_str();
}

// The module's whole resource tree: each type with the number of names under it.
TEST_P(ModuleFile, ResourceTreeHoldsTheEditorsAndTheStandaloneApplicationsResources)
{
  DataModule module(GetParam().path);
  ASSERT_NE(module.Get(), nullptr);
  std::vector<std::wstring> types;
  EnumResourceTypesW(module.Get(), CollectType, reinterpret_cast<LONG_PTR>(&types));
  std::map<std::string, size_t> tree;
  for (const std::wstring& type : types)
  {
    std::set<std::string> names;
    EnumResourceNamesW(module.Get(), TypeArgument(type), CollectName, reinterpret_cast<LONG_PTR>(&names));
    // A set holds each name once, so a name stored in several languages counts as one; the loop
    // below deals with the languages.
    tree[Narrow(type.c_str())] = names.size();
    for (const std::string& name : names)
    {
      std::set<WORD> languages;
      // Holds the characters the call points to when the name is text. A name such as "#101" is
      // turned back into its number instead.
      const std::wstring wide = Widen(name);
      EnumResourceLanguagesW(module.Get(), TypeArgument(type),
                             name[0] == '#' ? MAKEINTRESOURCEW(std::stoi(name.substr(1))) : wide.c_str(),
                             CollectLanguage, reinterpret_cast<LONG_PTR>(&languages));
      EXPECT_EQ(languages, std::set<WORD>{kUkEnglish}) << Narrow(type.c_str()) << " " << name << " languages";
    }
  }
  const std::map<std::string, size_t> expected = {
    {"#3", 4},                 // RT_ICON: the icon's four sizes
    {"#4", 1},                 // RT_MENU
    {"#5", 2},                 // RT_DIALOG: preferences and about
    {"#9", 1},                 // RT_ACCELERATOR
    {"#14", 1},                // RT_GROUP_ICON
    {"#16", 1},                // RT_VERSION
    {"AFX_DIALOG_LAYOUT", 1},  // the preferences dialog's layout entry
    {"PNG", 7},
    {"TTF", 1},
  };
  // Comparing the whole map also catches a type that is not in the list, not just a wrong count.
  EXPECT_EQ(tree, expected) << GetParam().label << ": resource types and their name counts";
}

// Puts the value together byte by byte, so it may be read from an odd address in a resource or
// file.
uint16_t Le16(const unsigned char* p)
{
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const unsigned char* p)
{
  // The low half comes first: the bytes 10 00 01 00 in hexadecimal give 0x00010010.
  return uint32_t{Le16(p)} | (uint32_t{Le16(p + 2)} << 16);
}

// The icon group names one RT_ICON per size, holding exactly the image the
// artwork generator wrote into Morvane.ico; the menu, the accelerators and the
// two dialogs are well-formed templates with their entries.
TEST_P(ModuleFile, StandaloneResourcesAreTheGeneratedIconAndWellFormedTemplates)
{
  DataModule module(GetParam().path);
  ASSERT_NE(module.Get(), nullptr);
  const std::vector<unsigned char> ico = FileBytes(kArt + "/Morvane.ico");
  ASSERT_GE(ico.size(), 6u);
  std::vector<unsigned char> group;
  ASSERT_TRUE(module.Bytes(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(101), kUkEnglish, group)) << "icon group 101";
  // GRPICONDIR: reserved, type 1, count; then 14-byte entries ending in the
  // RT_ICON identifier, where the file has 16-byte entries ending in an offset.
  ASSERT_GE(group.size(), 6u);
  const uint16_t count = Le16(&group[4]);
  ASSERT_EQ(count, Le16(&ico[4])) << "images in the group and in Morvane.ico";
  // A 6-byte header and 14 bytes for each image: four images make 62. With the exact size known,
  // the entry pointers below stay inside the vector.
  ASSERT_EQ(group.size(), 6u + 14u * count);
  std::set<int> sizes;
  for (uint16_t i = 0; i < count; ++i)
  {
    // The entries differ in length, so the two pointers drift apart: entry 1 is at 20 in the group
    // and at 22 in the file.
    const unsigned char* g = &group[6 + 14 * i];
    const unsigned char* f = &ico[6 + 16 * i];
    // The first 12 bytes, from the width to the image's byte size, have the same layout in both.
    // What follows is the identifier here and the offset there, and is used separately.
    EXPECT_TRUE(std::equal(g, g + 12, f)) << "group entry " << i << " differs from the file's";
    // The width is a single byte, which cannot hold 256; the format writes 0 for it.
    sizes.insert(g[0] == 0 ? 256 : g[0]);
    std::vector<unsigned char> image;
    ASSERT_TRUE(module.Bytes(MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(Le16(g + 12)), kUkEnglish, image))
      << "the RT_ICON the group names";
    const uint32_t offset = Le32(f + 12), size = Le32(f + 8);
    // Added in 64 bits so that a large offset cannot wrap round to a small sum. It must come
    // before the iterators below are formed, since they would be invalid past the end.
    ASSERT_LE(uint64_t{offset} + size, ico.size());
    EXPECT_TRUE(image == std::vector<unsigned char>(ico.begin() + offset, ico.begin() + offset + size))
      << "icon image " << i << " differs from Morvane.ico";
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 256}));

  std::vector<unsigned char> menu;
  ASSERT_TRUE(module.Bytes(MAKEINTRESOURCEW(4), MAKEINTRESOURCEW(102), kUkEnglish, menu));
  // Windows reads the template straight from memory and builds a menu from it, so this checks the
  // structure and not just the presence of the resource.
  HMENU loaded = LoadMenuIndirectW(menu.data());
  ASSERT_NE(loaded, nullptr) << "the menu template does not load";
  EXPECT_EQ(GetMenuItemCount(loaded), 2) << "File and Help";
  // The menu belongs to no window, so nothing else would destroy it.
  DestroyMenu(loaded);

  // Accelerator entries: flags, key, command, padding; the last one flagged 0x80.
  std::vector<unsigned char> keys;
  ASSERT_TRUE(module.Bytes(MAKEINTRESOURCEW(9), MAKEINTRESOURCEW(103), kUkEnglish, keys));
  ASSERT_EQ(keys.size(), 3u * 8u) << "three accelerators";
  // Each entry takes 8 bytes and starts with its flags, so the third entry's flags are at 2 * 8 =
  // 16.
  EXPECT_EQ(keys[16] & 0x80, 0x80) << "the table's last entry ends it";
  std::set<uint16_t> commands;
  // The command is the third 16-bit word, at offset 4. Collected in a set, two keys for one
  // command would leave too few members and fail.
  for (size_t i = 0; i < keys.size(); i += 8)
    commands.insert(Le16(&keys[i + 4]));
  EXPECT_EQ(commands, (std::set<uint16_t>{40001, 40002, 40003})) << "each accelerator is a menu command";

  // DLGTEMPLATEEX: version 1, signature 0xFFFF, ..., item count at 16.
  const std::pair<int, uint16_t> dialogs[] = {{104, 13}, {105, 5}};
  for (const auto& [id, items] : dialogs)
  {
    std::vector<unsigned char> dialog;
    ASSERT_TRUE(module.Bytes(MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(id), kUkEnglish, dialog)) << "dialog " << id;
    // The item count occupies bytes 16 and 17, so 18 bytes is the least that can be read.
    ASSERT_GE(dialog.size(), 18u);
    EXPECT_EQ(Le16(&dialog[0]), 1) << "dialog " << id;
    EXPECT_EQ(Le16(&dialog[2]), 0xFFFF) << "dialog " << id << " is an extended template";
    EXPECT_EQ(Le16(&dialog[16]), items) << "controls of dialog " << id;
  }
}

std::string VersionString(const std::vector<char>& block, const char* key)
{
  // The directory name joins the language 0400 and the code page 04e4, the same pair the test
  // below expects in the Translation entry. With another pair no string would be found.
  const std::string path = std::string("\\StringFileInfo\\040004e4\\") + key;
  char* value = nullptr;
  UINT length = 0;
  // An absent key turns into text that matches no expected value, so the failure message names
  // what is missing.
  if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
    return "<missing>";
  return std::string(value);
}

TEST_P(ModuleFile, VersionResourceCarriesTheTableValues)
{
  const std::wstring path = Widen(GetParam().path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u) << GetParam().label << ": no version resource";
  // fixed and translation point into this block, so it has to stay unchanged until the last
  // comparison.
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedLength));
  ASSERT_NE(fixed, nullptr);
  ASSERT_EQ(fixedLength, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // Each half holds two 16-bit numbers, the first in the upper bits: MS is 0 and 0, and LS
  // 0x00010000 is 1 and 0, together 0.0.1.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00000000u) << "file version 0.0.1.0";
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00010000u) << "file version 0.0.1.0";
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00000000u) << "product version 0.0.1.0";
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00010000u) << "product version 0.0.1.0";
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, 0x40004u) << "32-bit Windows NT";
  EXPECT_EQ(fixed->dwFileType, 1u) << "application, not library";
  EXPECT_EQ(fixed->dwFileSubtype, 0u);
  EXPECT_EQ(fixed->dwFileDateMS, 0u);
  EXPECT_EQ(fixed->dwFileDateLS, 0u);

  const std::pair<const char*, const char*> strings[] = {
    {"FileVersion", "0.0.1"},
    {"ProductVersion", "0.0.1"},
    {"FileDescription", "Morvane"},
    {"InternalName", "Morvane"},
    {"ProductName", "Morvane"},
    {"CompanyName", "VelmoreKraftlab"},
    {"LegalTrademarks",
     "VST is a trademark of Steinberg Media Technologies GmbH, Audio Unit is a trademark of Apple, Inc."},
  };
  for (const auto& [key, value] : strings)
    EXPECT_EQ(VersionString(block, key), value) << GetParam().label << " version string " << key;

  WORD* translation = nullptr;
  UINT translationLength = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                             &translationLength));
  // One pair is two 16-bit words. A longer value would mean that further languages are declared.
  ASSERT_EQ(translationLength, 4u) << "one translation pair";
  EXPECT_EQ(translation[0], 0x0400);
  EXPECT_EQ(translation[1], 0x04E4);

  // The version functions do not say which language the resource is stored under. It is fetched
  // once more by that language, which differs from the 0x0400 declared inside it.
  DataModule module(GetParam().path);
  std::vector<unsigned char> raw;
  EXPECT_TRUE(module.Bytes(MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), kUkEnglish, raw))
    << "version resource 1 in language 0x0809";
}

// Names each run after its label, as in BothModules/ModuleFile.ImportsOnlySystemDlls/vst3.
INSTANTIATE_TEST_SUITE_P(BothModules, ModuleFile, ::testing::ValuesIn(kModules),
                         [](const ::testing::TestParamInfo<ModuleCase>& param) { return std::string(param.param.label); });

TEST(ModuleVersionResource, IsByteIdenticalInBothModules)
{
  DataModule vst3(MORVANE_TEST_VST3_MODULE);
  DataModule aax(MORVANE_TEST_AAX_MODULE);
  std::vector<unsigned char> a, b;
  ASSERT_TRUE(vst3.Bytes(MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), kUkEnglish, a));
  ASSERT_TRUE(aax.Bytes(MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), kUkEnglish, b));
  // Two empty vectors would also compare equal.
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the two modules carry different version resources";
}

// --- the AAX module's signature -------------------------------------------------

// DER: tag, length (short or long form), contents. False at a malformed or
// indefinite length.
bool ReadTlv(const uint8_t* p, size_t n, uint8_t& tag, size_t& header, size_t& length)
{
  if (n < 2)
    return false;
  tag = p[0];
  if (p[1] < 0x80)
  {
    header = 2;
    length = p[1];
  }
  else
  {
    // Long form: the low seven bits give the number of length bytes. 82 01 0A in hexadecimal means
    // two of them, a length of 0x010A = 266 and, with the tag, a header of 4 bytes.
    const size_t bytes = p[1] & 0x7F;
    // 0 marks the indefinite form. More than four bytes is refused, so the shifts below cannot
    // overflow a 32-bit size_t.
    if (bytes == 0 || bytes > 4 || n < 2 + bytes)
      return false;
    length = 0;
    for (size_t i = 0; i < bytes; ++i)
      length = (length << 8) | p[2 + i];
    header = 2 + bytes;
  }
  // Both branches have made sure that n is at least header, so the subtraction cannot wrap, while
  // header + length could.
  return length <= n - header;
}

// ContentInfo structures of type signedData (OID 1.2.840.113549.1.7.2) at any
// depth: the signature itself and every signature nested in its attributes.
int CountSignedData(const uint8_t* p, size_t n)
{
  // Includes the identifier's own tag and length, 2 + 9 = 11 bytes, so one comparison at the start
  // of a SEQUENCE is enough.
  static const uint8_t kSignedDataOid[] = {0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x07, 0x02};
  int count = 0;
  // The loop walks the structures lying side by side at one level; the recursion below goes into
  // those that contain others.
  while (n > 0)
  {
    uint8_t tag = 0;
    size_t header = 0, length = 0;
    // The large negative result survives being added to the counts of outer levels: two found
    // elsewhere and one broken part give -998, which cannot pass for the expected 2.
    if (!ReadTlv(p, n, tag, header, length))
      return -1000; // not DER: no sensible count
    const uint8_t* contents = p + header;
    if (tag == 0x30 && length >= sizeof(kSignedDataOid) &&
        std::equal(std::begin(kSignedDataOid), std::end(kSignedDataOid), contents))
      ++count;
    // Bit 0x20 marks contents made of further structures. Other contents are plain bytes and would
    // be misread as DER.
    if (tag & 0x20) // constructed: look inside
      count += CountSignedData(contents, length);
    // ReadTlv has checked that header + length fits into n, so n cannot wrap, and a header of at
    // least 2 bytes makes the loop end.
    p += header + length;
    n -= header + length;
  }
  return count;
}

PeFile LoadOrFail(const char* path)
{
  PeFile pe;
  std::string error;
  // An EXPECT because the ASSERT macros return without a value, which a function with a result
  // cannot do. After a failure the caller goes on with the pe that did not load.
  EXPECT_TRUE(pe.Load(path, error)) << error;
  return pe;
}

TEST(AaxModuleSignature, SecurityDirectoryFollowsTheSectionsAndHoldsTwoSignedDataBlocks)
{
  const PeFile pe = LoadOrFail(MORVANE_TEST_AAX_MODULE);
  ASSERT_GT(pe.CertificateTableSize(), 0u) << "the security directory is empty: the module is not signed";
  EXPECT_GE(pe.CertificateTableOffset(), pe.SectionsEnd()) << "the signature must follow the sections";
  // Widened before adding, so an offset and size near the 32-bit limit cannot wrap to a matching
  // sum.
  EXPECT_EQ(uint64_t{pe.CertificateTableOffset()} + pe.CertificateTableSize(), pe.FileSize())
    << "the certificate table ends the file";
  const std::vector<PeFile::Certificate> certificates = pe.Certificates();
  ASSERT_FALSE(certificates.empty()) << "the certificate table is damaged";
  int signedData = 0;
  for (const PeFile::Certificate& c : certificates)
  {
    EXPECT_EQ(c.revision, 0x0200) << "WIN_CERT_REVISION_2_0";
    EXPECT_EQ(c.type, 0x0002) << "WIN_CERT_TYPE_PKCS_SIGNED_DATA";
    // A nested signature needs no table entry of its own: the recursion finds it inside the first,
    // so one certificate can give 2.
    signedData += CountSignedData(c.content.data(), c.content.size());
  }
  EXPECT_EQ(signedData, 2) << "a signature and a second one nested in it";
  EXPECT_EQ(LoadOrFail(MORVANE_TEST_VST3_MODULE).CertificateTableSize(), 0u) << "only the AAX module is signed";
}

TEST(AaxModuleSignature, SigningLeavesEverySectionAndTheExportsAsLinked)
{
  const PeFile linked = LoadOrFail(MORVANE_TEST_AAX_UNSIGNED);
  const PeFile signedModule = LoadOrFail(MORVANE_TEST_AAX_MODULE);
  EXPECT_EQ(linked.CertificateTableSize(), 0u) << "the copy kept before signing is signed";
  EXPECT_EQ(signedModule.ExportNames(), linked.ExportNames());
  // Has to stop the test, because the loop uses one index for both lists.
  ASSERT_EQ(signedModule.Sections().size(), linked.Sections().size());
  // Compares sections and not whole files: signing records the certificate table in the headers
  // and appends it, so the files themselves must differ.
  for (size_t i = 0; i < linked.Sections().size(); ++i)
  {
    const PeFile::Section& before = linked.Sections()[i];
    const PeFile::Section& after = signedModule.Sections()[i];
    EXPECT_EQ(after.name, before.name);
    // .rsrc holds the bitmaps, the font, the standalone resources and the
    // version resource; .edata the exports; .text the code.
    EXPECT_TRUE(signedModule.RawBytes(after) == linked.RawBytes(before))
      << "section " << before.name << " changed in signing";
  }
}

} // namespace
