// IPlugVST3: the edit controller's parameter list and conversions (UI thread).

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "IPlugVST3.h"
#include "IParam.h"
#include "vst3/TextCopy.h"

namespace iplug {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// NaN fails both comparisons and comes back unchanged, so callers test std::isfinite before they
// clamp.
double Clamp01(double v) noexcept { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// Narrows the half-open range [b, e) from both ends. Text that is all blanks ends with b == e and
// gives an empty string.
std::string Trimmed(const std::string& s)
{
  size_t b = 0, e = s.size();
  // std::isspace is undefined for negative values, which bytes of non-ASCII UTF-8 text can be
  // where char is signed, hence the cast.
  while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
    ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
    --e;
  return s.substr(b, e - b);
}

bool EqualsNoCase(const std::string& a, const char* b)
{
  const size_t n = std::strlen(b);
  // Equal lengths are required first, so the loop can index both strings up to n and a mere prefix
  // such as "o" does not match "on".
  if (a.size() != n)
    return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The host bypass typed as a number: a finite number, at most blanks after
// it. The plug-in's own parameters read their texts through IParam.
bool ParseNumber(const std::string& text, double& out)
{
  if (text.empty())
    return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // strtod also accepts "inf" and "nan", which the finite test rejects. The rest after the number
  // must be blank: "0.7 " passes, "0.7x" fails. out is written only on success.
  if (end == text.c_str() || !std::isfinite(v) || !Trimmed(end).empty())
    return false;
  out = v;
  return true;
}

} // namespace

// A parameter's ID is its index. Callers test IsBypassId first, because the bypass has no IParam
// behind it; an ID past the list gives nullptr.
IParam* IPlugVST3::ParamForId(ParamID id) noexcept
{
  return id < static_cast<ParamID>(NParams()) ? GetParam(static_cast<int>(id)) : nullptr;
}

// The extra entry is the wrapper's bypass, listed at index NParams(), after the plug-in's own
// parameters.
int32 PLUGIN_API IPlugVST3::getParameterCount() { return NParams() + 1; }

tresult PLUGIN_API IPlugVST3::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
  if (paramIndex < 0 || paramIndex > NParams())
    return kInvalidArgument;
  // Fields not set below stay zero, which also leaves the texts empty.
  std::memset(&info, 0, sizeof info);
  info.unitId = kRootUnitId;
  if (paramIndex == NParams())
  {
    info.id = kBypassParamId;
    CopyUtf8ToUtf16(info.title, "Bypass");
    CopyUtf8ToUtf16(info.shortTitle, "Bypass");
    info.stepCount = 1;
    info.defaultNormalizedValue = 0.0;
    info.flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass;
    return kResultOk;
  }
  const IParam* p = GetParam(paramIndex);
  info.id = static_cast<ParamID>(paramIndex);
  CopyUtf8ToUtf16(info.title, p->GetName());
  CopyUtf8ToUtf16(info.shortTitle, p->GetName());
  // The unit text is left empty while a display text names the current value.
  CopyUtf8ToUtf16(info.units, p->GetDisplayText(p->Value()) ? "" : p->GetLabel());
  // Zero steps means continuous. Otherwise the count is the number of intervals, not of values: a
  // range of 0 to 3 gives 3 steps for four values. Rounding keeps a difference like 2.9999 from
  // being cut to 2.
  info.stepCount = p->Type() == IParam::kTypeDouble ? 0 : static_cast<int32>(std::lround(p->GetMax() - p->GetMin()));
  info.defaultNormalizedValue = p->GetDefault(true);
  info.flags = p->GetCanAutomate() ? ParameterInfo::kCanAutomate : ParameterInfo::kNoFlags;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
  if (!string || !std::isfinite(valueNormalized))
    return kInvalidArgument;
  std::string text;
  if (IsBypassId(id))
    text = valueNormalized >= 0.5 ? "on" : "off";
  else if (const IParam* p = ParamForId(id))
    p->GetDisplay(Clamp01(valueNormalized), true, text);
  else
    return kInvalidArgument;
  // As a function parameter, String128 is only a pointer, so the capacity has to be passed
  // explicitly.
  CopyUtf8ToUtf16(string, text.c_str(), 128);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized)
{
  if (!string)
    return kInvalidArgument;
  const std::string text = Trimmed(Utf16ToUtf8(string, 128));
  if (IsBypassId(id))
  {
    double v = 0.0;
    if (EqualsNoCase(text, "on"))
      v = 1.0;
    else if (EqualsNoCase(text, "off"))
      v = 0.0;
    else if (!ParseNumber(text, v))
      return kResultFalse;
    // Typed numbers snap to the two states: "0.7" gives 1.0, "0.2" gives 0.0.
    valueNormalized = v >= 0.5 ? 1.0 : 0.0;
    return kResultTrue;
  }
  const IParam* p = ParamForId(id);
  if (!p)
    return kInvalidArgument;
  double v = 0.0;
  if (!p->ValueFromText(text.c_str(), v))
    return kResultFalse;
  // ValueFromText yields a plain value, while the host expects a normalized one.
  valueNormalized = p->ToNormalized(v);
  return kResultTrue;
}

ParamValue PLUGIN_API IPlugVST3::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
  // This call has no way to report an error, so a non-finite input is treated as 0.
  if (!std::isfinite(valueNormalized))
    valueNormalized = 0.0;
  if (IsBypassId(id))
    return valueNormalized >= 0.5 ? 1.0 : 0.0;
  if (const IParam* p = ParamForId(id))
    return p->FromNormalized(Clamp01(valueNormalized));
  // An unknown ID gets its value back unclamped, unlike in plainParamToNormalized.
  return valueNormalized;
}

ParamValue PLUGIN_API IPlugVST3::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  if (!std::isfinite(plainValue))
    return 0.0;
  if (IsBypassId(id))
    return plainValue >= 0.5 ? 1.0 : 0.0;
  // Constrain runs first so that an out-of-range plain value is brought into the parameter's range
  // before it is normalized.
  if (const IParam* p = ParamForId(id))
    return p->ToNormalized(p->Constrain(plainValue));
  return Clamp01(plainValue);
}

ParamValue PLUGIN_API IPlugVST3::getParamNormalized(ParamID id)
{
  if (IsBypassId(id))
    return mBypassNormalized.load(std::memory_order_relaxed);
  if (const IParam* p = ParamForId(id))
    return p->GetNormalized();
  return 0.0;
}

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
  if (!std::isfinite(value))
    return kInvalidArgument;
  value = Clamp01(value);
  if (IsBypassId(id))
  {
    // Controller side only: the processor follows the host's parameter queue.
    mBypassNormalized.store(value >= 0.5 ? 1.0 : 0.0, std::memory_order_relaxed);
    return kResultOk;
  }
  IParam* p = ParamForId(id);
  if (!p)
    return kInvalidArgument;
  // The parameter object and the editor follow; OnParamChange is not called
  // (the audio side receives the value through the host's parameter queue).
  p->SetNormalized(value);
  // The value is read back from the parameter, so bound controls show what it now holds rather
  // than the raw input.
  PublishValueToBoundControls(static_cast<int>(id), p->GetNormalized());
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setComponentHandler(IComponentHandler* handler)
{
  // Setting the same handler again must not change its reference count.
  if (handler == mComponentHandler)
    return kResultOk;
  // The new handler is retained before the old one is released, in case the old one's release
  // would drop the last hold on the new. A null handler just clears the field.
  if (handler)
    handler->addRef();
  if (mComponentHandler)
    mComponentHandler->release();
  mComponentHandler = handler;
  return kResultOk;
}

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
  // Only the "editor" view name is served. The result can still be null afterwards, since
  // CreateEditorView decides per build.
  if (!name || std::strcmp(name, ViewType::kEditor) != 0 || !HasUI())
    return nullptr;
  return CreateEditorView();
}

} // namespace iplug
