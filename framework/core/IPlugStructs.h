#pragma once
// The configuration record and small records handed between the framework parts.

#include <vector>

namespace iplug {

// Built by the plug-in's constructor and handed by value to the base
// constructor, which copies every text it keeps.
struct Config
{
  int nParams = 0;
  int nPresets = 0;
  const char* channelIOStr = "";
  const char* pluginName = "";
  const char* productName = "";
  const char* mfrName = "";
  int vendorVersion = 0;   // packed: major << 16 | minor << 8 | patch
  int uniqueID = 0;        // four-character code
  int mfrID = 0;           // four-character code
  int latency = 0;         // samples
  bool plugDoesMidiIn = false;
  bool plugDoesMidiOut = false;
  bool plugDoesMPE = false;
  bool plugDoesChunks = false;
  int plugType = 0;        // EIPlugPluginType
  bool plugHasUI = false;
  int plugWidth = 0;       // editor size in units
  int plugHeight = 0;
  int plugMinWidth = 0;
  int plugMaxWidth = 0;
  int plugMinHeight = 0;
  int plugMaxHeight = 0;
  bool plugHostResize = false;
  const char* bundleID = "";
};

// Opaque per-format information passed through the plug-in's constructor.
struct InstanceInfo
{
  void* context = nullptr;
};

// One channel configuration: channels per input bus and per output bus.
struct IOConfig
{
  std::vector<int> inputBusChannels;
  std::vector<int> outputBusChannels;

  int NInputChannels() const;
  int NOutputChannels() const;
};

// Parses a channel-configuration text such as "1-1 2-2": configurations are
// separated by blanks, each "<inputs>-<outputs>", buses within a side by '.'.
// Replaces the contents of configs and returns the number of configurations;
// a malformed entry ends parsing and is not added.
int ParseChannelIOStr(const char* str, std::vector<IOConfig>& configs);

} // namespace iplug
