// IParam's texts: the display of a value, and the value a text names.

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "IParam.h"

namespace iplug {

namespace {

// Most steps a stepped parameter's texts are searched over.
constexpr long kMaxTextSteps = 1L << 16;

// The form texts are compared in: lower case, every blank removed
// ("10 ms" and "10MS" are both "10ms").
std::string Folded(const char* text)
{
  std::string out;
  for (const char* c = text; c != nullptr && *c != '\0'; ++c)
  {
    const auto ch = static_cast<unsigned char>(*c);
    if (!std::isspace(ch))
      out += static_cast<char>(std::tolower(ch));
  }
  return out;
}

// Length of the plain decimal number at the start of text ("-20", "1.5",
// ".5", "2e1"), 0 when there is none. Hexadecimal, "inf" and "nan" are not
// numbers here.
size_t DecimalNumberLength(const std::string& text)
{
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    ++i;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
    ++i, ++digits;
  if (i < text.size() && text[i] == '.')
  {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
      ++i, ++digits;
  }
  if (digits == 0)
    return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
  {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
      ++j;
    const size_t exponentStart = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
      ++j;
    if (j > exponentStart)
      i = j;
  }
  return i;
}

// The finite number at the start of text; false when text starts with none.
// Read without the C locale, so a host's decimal comma does not change it.
bool LeadingNumber(const std::string& text, double& out, size_t& length)
{
  length = DecimalNumberLength(text);
  if (length == 0)
    return false;
  const char* first = text.data();
  const char* last = text.data() + length;
  if (*first == '+')
    ++first;
  double v = 0.0;
  const auto result = std::from_chars(first, last, v);
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(v))
    return false;
  out = v;
  return true;
}

// A number making up the whole folded text, optionally followed by the
// folded unit label ("-20", "-20db").
bool WholeNumber(const std::string& text, const std::string& label, double& out)
{
  size_t length = 0;
  if (!LeadingNumber(text, out, length))
    return false;
  const std::string rest = text.substr(length);
  return rest.empty() || (!label.empty() && rest == label);
}

} // namespace

void IParam::GetDisplay(std::string& out, bool withDisplayText) const
{
  GetDisplay(Value(), false, out, withDisplayText);
}

void IParam::GetDisplay(double value, bool normalized, std::string& out, bool withDisplayText) const
{
  // A stepped parameter shows the step the value would hold.
  const double v = normalized ? FromNormalized(value) : (GetStepped() ? Constrain(value) : value);
  if (withDisplayText)
  {
    if (const char* text = GetDisplayText(v))
    {
      out = text;
      return;
    }
  }
  double shown = (mFlags & kFlagNegateDisplay) != 0 ? -v : v;
  const int decimals = (mType == kTypeDouble || mType == kTypeNone) ? mDisplayPrecision : 0;
  if (std::isfinite(shown))
  {
    // Rounded here, halves away from zero as Set snaps; printf would round an
    // exact half to even (-0.5 to "-0"). Beyond 2^52 every double is whole.
    const double scale = std::pow(10.0, decimals);
    const double scaled = shown * scale;
    if (std::fabs(scaled) < 0x1p52)
      shown = std::round(scaled) / scale;
    if (shown == 0.0)
      shown = 0.0; // never "-0"
  }
  char buffer[64];
  const char* format = ((mFlags & kFlagSignDisplay) != 0 && shown > 0.0) ? "+%.*f" : "%.*f";
  std::snprintf(buffer, sizeof(buffer), format, decimals, shown);
  out = buffer;
}

void IParam::GetDisplayWithLabel(std::string& out, bool withDisplayText) const
{
  GetDisplay(out, withDisplayText);
  if (withDisplayText && GetDisplayText(Value()) != nullptr)
    return;
  if (!mLabel.empty())
  {
    out += ' ';
    out += mLabel;
  }
}

bool IParam::ValueFromText(const char* text, double& value) const
{
  const std::string typed = Folded(text);
  if (typed.empty())
    return false;
  const std::string label = Folded(mLabel.c_str());

  if (!GetStepped())
  {
    for (const auto& entry : mDisplayTexts)
      if (typed == Folded(entry.second.c_str()))
      {
        value = entry.first;
        return true;
      }
    double number = 0.0;
    if (!WholeNumber(typed, label, number))
      return false;
    value = Constrain(number);
    return true;
  }

  // Stepped: only what some step displays is accepted.
  const double stepCount = std::round(GetRange() / mStep);
  const long lastStep = stepCount < static_cast<double>(kMaxTextSteps) ? static_cast<long>(stepCount) : kMaxTextSteps;
  auto stepValue = [this](long k) { return Constrain(mMin + static_cast<double>(k) * mStep); };
  auto stepDisplay = [this](double v) {
    std::string shown;
    GetDisplay(v, false, shown);
    return Folded(shown.c_str());
  };

  for (long k = 0; k <= lastStep; ++k)
  {
    const double v = stepValue(k);
    const std::string shown = stepDisplay(v);
    if (typed == shown || (!label.empty() && typed == shown + label))
    {
      value = v;
      return true;
    }
  }

  double number = 0.0;
  if (!WholeNumber(typed, label, number))
    return false;
  for (long k = 0; k <= lastStep; ++k)
  {
    const double v = stepValue(k);
    double leading = 0.0;
    size_t length = 0;
    if (LeadingNumber(stepDisplay(v), leading, length) && leading == number)
    {
      value = v;
      return true;
    }
  }
  return false;
}

} // namespace iplug
