#pragma once
// The --set NAME=VALUE settings of the command line, resolved against the
// plug-in's own parameters. NAME is a parameter title (first match,
// case-insensitive) or a numeric id. VALUE goes through the plug-in's
// text-to-value call, and the host accepts only what it can confirm:
// - a continuous parameter takes a number (with or without its unit) inside
//   the range the plug-in reports, and nothing the plug-in would clamp;
// - a stepped parameter takes one of its display texts, or the number such
//   a text starts with ("10" for "10ms", "4" for "4:1"), and the step the
//   plug-in picks must show that text.
// Anything else is refused with a message giving the range or the texts.

#include <string>
#include <utility>
#include <vector>

#include "PluginInstance.h"
#include "Renderer.h"

namespace morvane::host {

class ParameterSettings final {
 public:
  ParameterSettings() = delete;
  static bool Resolve(PluginInstance& plugin, const std::vector<std::pair<std::string, std::string>>& settings,
                      std::vector<Renderer::Change>& out, std::string& error);
};

}  // namespace morvane::host
