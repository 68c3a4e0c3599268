/*
 * Turns a channel-configuration text into bus lists and totals the channels of either side.
 * ParseChannelIOStr walks one pointer through the text, and ReadSide and ReadCount advance that
 * same pointer, so each reader starts where the previous one stopped.
 */
#include "IPlugStructs.h"

#include <cctype>
#include <numeric>

namespace iplug {

int IOConfig::NInputChannels() const
{
  return std::accumulate(inputBusChannels.begin(), inputBusChannels.end(), 0);
}

int IOConfig::NOutputChannels() const
{
  return std::accumulate(outputBusChannels.begin(), outputBusChannels.end(), 0);
}

namespace {

// Reads a channel count of at most 4 digits; false when there is none.
bool ReadCount(const char*& p, int& count)
{
  if (!std::isdigit(static_cast<unsigned char>(*p)))
    return false;
  int value = 0;
  int digits = 0;
  while (std::isdigit(static_cast<unsigned char>(*p)))
  {
    // A fifth digit fails the read, so value stays at 9999 or below; count is then left unchanged.
    if (++digits > 4)
      return false;
    value = value * 10 + (*p - '0');
    ++p;
  }
  count = value;
  return true;
}

// Reads "<n>[.<n>...]" into buses.
bool ReadSide(const char*& p, std::vector<int>& buses)
{
  int count = 0;
  if (!ReadCount(p, count))
    return false;
  buses.push_back(count);
  while (*p == '.')
  {
    ++p;
    if (!ReadCount(p, count))
      return false;
    buses.push_back(count);
  }
  return true;
}

} // namespace

int ParseChannelIOStr(const char* str, std::vector<IOConfig>& configs)
{
  configs.clear();
  if (str == nullptr)
    return 0;
  const char* p = str;
  for (;;)
  {
    while (*p == ' ')
      ++p;
    if (*p == '\0')
      break;
    IOConfig config;
    if (!ReadSide(p, config.inputBusChannels) || *p != '-')
      break;
    ++p;
    // A blank or the end must follow the outputs: "1-1 2-2x" returns 1, since the second, still
    // local config is dropped.
    if (!ReadSide(p, config.outputBusChannels) || (*p != ' ' && *p != '\0'))
      break;
    configs.push_back(std::move(config));
  }
  return static_cast<int>(configs.size());
}

} // namespace iplug
