// morvane-aax-host: loads an AAX module through its exports, registers it,
// prints what it described, creates the effect on its stereo component,
// renders one second of a 1 kHz sine at -6 dBFS at 48 kHz through it and
// prints the output's peak, then saves and reloads the chunk.
//
// Usage: morvane-aax-host <path to the module>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AAXModule.h"
#include "EffectHost.h"
#include "HostCollection.h"
#include "HostLog.h"
#include "HostServices.h"

namespace
{
void PrintUsage(std::FILE* to)
{
  std::fputs("usage: morvane-aax-host MODULE\n"
             "Loads an AAX module (e.g. Morvane.aaxplugin/Contents/x86_64-linux/Morvane.aaxplugin)\n"
             "through its exports, prints what it registers, renders one second of a 1 kHz\n"
             "sine at -6 dBFS through its stereo effect and prints the output's peak, then\n"
             "saves and restores the effect's chunk. Exit status 0 when all of it worked.\n"
             "  --help    this text\n",
             to);
}
} // namespace

int main(int argc, char** argv)
{
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
  {
    PrintUsage(stdout);
    return 0;
  }
  // Anything else that looks like an option is not a module path.
  if (argc != 2 || argv[1][0] == '-')
  {
    PrintUsage(stderr);
    return 2;
  }
  HostLog log;
  HostServices services(log);
  AAXModule module;
  std::string error;
  if (!module.Load(argv[1], error))
  {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  module.Startup(&services);
  HostCollection collection(log);
  const AAX_Result registered = module.RegisterPlugin(&collection);
  for (const std::string& event : log.Events())
    std::printf("%s\n", event.c_str());
  if (registered != AAX_SUCCESS || collection.Effects().empty())
  {
    std::fprintf(stderr, "registration failed: %d\n", static_cast<int>(registered));
    return 1;
  }

  constexpr float kSampleRate = 48000.0f;
  constexpr int kBlock = 512;
  EffectHost effect(*collection.Effects().front().descriptor, AAX_eStemFormat_Stereo, kSampleRate);
  if (!effect.Valid() || effect.Initialize() != AAX_SUCCESS)
  {
    std::fprintf(stderr, "cannot create the stereo effect\n");
    return 1;
  }
  effect.SetParameter("3", 0.5); // threshold halfway down its range
  std::vector<float> left(kBlock), right(kBlock);
  float* channels[2] = {left.data(), right.data()};
  float peak = 0.0f;
  long frame = 0;
  for (int block = 0; block < static_cast<int>(kSampleRate) / kBlock; ++block)
  {
    for (int i = 0; i < kBlock; ++i, ++frame)
    {
      const double phase = 2.0 * 3.14159265358979323846 * 1000.0 * static_cast<double>(frame) /
                           static_cast<double>(kSampleRate);
      left[static_cast<size_t>(i)] = right[static_cast<size_t>(i)] = static_cast<float>(0.5 * std::sin(phase));
    }
    effect.Process(channels, channels, kBlock);
    for (int i = 0; i < kBlock; ++i)
      peak = std::fmax(peak, std::fabs(left[static_cast<size_t>(i)]));
  }
  std::printf("output peak %.6f (%.2f dBFS)\n", static_cast<double>(peak),
              20.0 * std::log10(static_cast<double>(peak) + 1e-30));

  std::vector<uint8_t> chunk;
  const AAX_Result got = effect.GetChunk(AAX_MakeTypeID('M', 'R', 'V', '1'), chunk);
  const AAX_Result set = effect.SetChunk(AAX_MakeTypeID('M', 'R', 'V', '1'), chunk);
  std::printf("chunk %zu bytes, get %d, set %d\n", chunk.size(), static_cast<int>(got),
              static_cast<int>(set));
  return got == AAX_SUCCESS && set == AAX_SUCCESS ? 0 : 1;
}
