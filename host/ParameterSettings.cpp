/*
 * Each name and text pair is handled in turn: FindId picks the parameter, its step count chooses
 * ResolveStepped or ResolveContinuous, and the normalized value is appended to the caller's list.
 * Both resolvers let the plug-in convert the text, then convert the result back, so a value counts
 * only when the round trip agrees with what was typed. The first failure ends the work, and
 * changes resolved before it stay in the list. The plug-in must have been created first, or no
 * name is found.
 */
#include "ParameterSettings.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace morvane::host {

using Steinberg::Vst::ParamID;

namespace {

// Lower case without white space: "10 MS" and "10ms" compare equal.
std::string Folded(const std::string& s) {
  std::string out;
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The number a text starts with (after white space); false when none.
bool LeadingNumber(const std::string& text, double& value, std::string& rest) {
  const char* begin = text.c_str();
  char* end = nullptr;
  value = std::strtod(begin, &end);
  // strtod leaves end at begin when it converts nothing, so "abc" fails, while "10ms" gives 10
  // with the rest "ms". It also accepts "nan" and "inf", which callers have to rule out.
  if (end == begin) return false;
  rest = end;
  return true;
}

// Six significant digits, for messages only: 1234567 reads "1.23457e+06". Comparisons use the
// unrounded values.
std::string Number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// A title is tried before an id, so a parameter titled "7" wins over the one whose id is 7.
bool FindId(PluginInstance& plugin, const std::string& name, ParamID& id, ParameterDescription& found) {
  ParamID wanted = 0;
  bool byTitle = plugin.FindParameter(name, wanted);
  if (!byTitle) {
    char* end = nullptr;
    const unsigned long n = std::strtoul(name.c_str(), &end, 10);
    // strtoul would skip white space and accept a sign, turning "-1" into a huge id, so the first
    // character has to be a digit. The test on end refuses "12abc".
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0])) || *end != 0) return false;
    wanted = static_cast<ParamID>(n);
  }
  for (const ParameterDescription& p : plugin.Parameters())
    if (p.id == wanted) {
      id = wanted;
      found = p;
      return true;
    }
  return false;
}

// stepCount is one less than the number of steps: 3 gives four texts, at 0, 1/3, 2/3 and 1. It
// must be above zero because it is the divisor.
std::string StepTexts(PluginInstance& plugin, const ParameterDescription& p) {
  std::string list;
  for (int k = 0; k <= p.stepCount; ++k) {
    std::string text;
    if (!plugin.TextFromValue(p.id, static_cast<double>(k) / static_cast<double>(p.stepCount), text)) continue;
    list += (list.empty() ? "" : ", ") + text;
  }
  return list;
}

// Whether what was typed names the step whose display text is shown: the
// same text, or the number the text starts with (with the rest of the text
// or nothing after it).
bool NamesStep(const std::string& typed, const std::string& shown) {
  if (Folded(typed) == Folded(shown)) return true;
  double t = 0.0, s = 0.0;
  std::string typedRest, shownRest;
  // With "4:1" shown, "4" passes because its rest is empty, but "4:2" fails because ":2" differs
  // from ":1".
  if (!LeadingNumber(typed, t, typedRest) || !LeadingNumber(shown, s, shownRest) || t != s) return false;
  return Folded(typedRest).empty() || Folded(typedRest) == Folded(shownRest);
}

bool ResolveContinuous(PluginInstance& plugin, const ParameterDescription& p, const std::string& name,
                       const std::string& text, double& normalized, std::string& error) {
  const double lo = plugin.PlainFromNormalized(p.id, 0.0);
  const double hi = plugin.PlainFromNormalized(p.id, 1.0);
  const std::string range = Number(lo) + " to " + Number(hi) + (p.units.empty() ? "" : " " + p.units);
  double value = 0.0;
  std::string rest;
  if (!LeadingNumber(text, value, rest) || std::isnan(value)) {
    error = "bad value '" + text + "' for parameter '" + name + "' (a number from " + range + ")";
    return false;
  }
  // A margin for the plug-in's own arithmetic at the ends of the range.
  const double margin = 1e-9 * std::fabs(hi - lo);
  // Written as a negated "inside" test so that a NaN at either end of the range is refused too.
  if (!(value >= lo - margin && value <= hi + margin)) {
    error = name + "=" + text + " is out of range: " + p.title + " takes " + range;
    return false;
  }
  if (!plugin.ValueFromText(p.id, text, normalized) || !std::isfinite(normalized)) {
    error = "bad value '" + text + "' for parameter '" + name + "' (a number from " + range + ")";
    return false;
  }
  // Catches a plug-in that clamps or reads the text differently: if "1k" became 1000, it would be
  // refused, since the number typed here is 1.
  const double plain = plugin.PlainFromNormalized(p.id, normalized);
  if (!(std::fabs(plain - value) <= margin)) {
    error = "bad value '" + text + "' for parameter '" + name + "': the plug-in reads it as " + Number(plain);
    return false;
  }
  return true;
}

bool ResolveStepped(PluginInstance& plugin, const ParameterDescription& p, const std::string& name,
                    const std::string& text, double& normalized, std::string& error) {
  // Stays empty unless the plug-in both converts the text and shows the result, so the last part
  // of the message appears only when there is a step to name.
  std::string shown;
  if (plugin.ValueFromText(p.id, text, normalized) && std::isfinite(normalized) &&
      plugin.TextFromValue(p.id, normalized, shown) && NamesStep(text, shown))
    return true;
  error = "bad value '" + text + "' for parameter '" + name + "' (one of " + StepTexts(plugin, p) + ")";
  if (!shown.empty()) error += "; the plug-in reads it as " + shown;
  return false;
}

}  // namespace

bool ParameterSettings::Resolve(PluginInstance& plugin,
                                const std::vector<std::pair<std::string, std::string>>& settings,
                                std::vector<Renderer::Change>& out, std::string& error) {
  for (const auto& [name, text] : settings) {
    ParamID id = 0;
    ParameterDescription p{};
    if (!FindId(plugin, name, id, p)) {
      error = "unknown parameter '" + name + "'";
      return false;
    }
    double normalized = 0.0;
    const bool ok = p.stepCount > 0 ? ResolveStepped(plugin, p, name, text, normalized, error)
                                    : ResolveContinuous(plugin, p, name, text, normalized, error);
    if (!ok) return false;
    // A parameter set twice gives two entries. The order matters, since at equal offsets a later
    // point replaces an earlier one.
    out.push_back({id, normalized});
  }
  return true;
}

}  // namespace morvane::host
