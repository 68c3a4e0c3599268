// morvane-windows-render: renders the built-in demo (or a 64-bit float WAV)
// through the Windows Morvane.vst3 the way morvane-render does on Linux: the
// module loaded with LoadLibraryW, InitDll, GetPluginFactory; the same
// instance driver and renderer (host/), 64-bit processing, blocks of 512.
// Its output is compared with the Linux build's bit for bit.
//
//   morvane-windows-render MODULE.vst3 OUTPUT.wav [--input IN.wav] [--write-input DEMO.wav]
//   morvane-windows-render --compare A.wav B.wav [LIMIT]
// Exit code 0 on success; for --compare, 0 when the two are bit-identical or
// no sample differs by more than LIMIT (default 0), 3 otherwise; the summary
// says how many samples differ and by how much. 1 on errors.

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DemoSignal.h"
#include "Float64Wav.h"
#include "PluginInstance.h"
#include "Renderer.h"

using morvane::host::AudioData;
using morvane::wintest::Float64Wav;

namespace {

int Fail(const std::string& message)
{
  std::fprintf(stderr, "morvane-windows-render: %s\n", message.c_str());
  return 1;
}

int Compare(const std::string& a, const std::string& b, double limit)
{
  AudioData x, y;
  std::string error;
  if (!Float64Wav::Read(a, x, error) || !Float64Wav::Read(b, y, error))
    return Fail(error);
  if (x.channels.size() != y.channels.size() || x.Frames() != y.Frames() || x.sampleRate != y.sampleRate)
    return Fail("the files differ in channels, length or sample rate");
  size_t differing = 0, first = 0;
  double largest = 0.0, largestRef = 0.0;
  for (size_t c = 0; c < x.channels.size(); ++c)
    for (size_t i = 0; i < x.Frames(); ++i)
    {
      const double p = x.channels[c][i], q = y.channels[c][i];
      if (std::memcmp(&p, &q, sizeof(double)) == 0)
        continue;
      if (differing++ == 0)
        first = i;
      if (std::fabs(p - q) > largest)
      {
        largest = std::fabs(p - q);
        largestRef = q;
      }
    }
  if (differing == 0)
  {
    std::printf("bit-identical: %zu frames x %zu channels\n", x.Frames(), x.channels.size());
    return 0;
  }
  std::printf("differ: %zu of %zu samples, first at frame %zu, largest difference %.3g (%.1f dB below the sample %.6g)\n",
              differing, x.Frames() * x.channels.size(), first, largest,
              largestRef != 0.0 ? 20.0 * std::log10(std::fabs(largestRef) / largest) : 0.0, largestRef);
  return largest <= limit ? 0 : 3;
}

} // namespace

int main(int argc, char** argv)
{
  if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--compare")
    return Compare(argv[2], argv[3], argc == 5 ? std::atof(argv[4]) : 0.0);
  if (argc < 3)
    return Fail("usage: morvane-windows-render MODULE.vst3 OUTPUT.wav [--input IN.wav] [--write-input DEMO.wav]");
  const std::string modulePath = argv[1], outputPath = argv[2];
  std::string inputPath, writeInputPath, error;
  for (int i = 3; i + 1 < argc; i += 2)
  {
    const std::string option = argv[i];
    if (option == "--input")
      inputPath = argv[i + 1];
    else if (option == "--write-input")
      writeInputPath = argv[i + 1];
    else
      return Fail("unknown option " + option);
  }

  AudioData input;
  if (!inputPath.empty())
  {
    if (!Float64Wav::Read(inputPath, input, error))
      return Fail(error);
  }
  else
  {
    input = morvane::host::DemoSignal::Generate();
  }
  if (!writeInputPath.empty() && !Float64Wav::Write(writeInputPath, input, error))
    return Fail(error);

  HMODULE module = LoadLibraryW(std::wstring(modulePath.begin(), modulePath.end()).c_str());
  if (!module)
    return Fail("cannot load " + modulePath);
  auto initDll = reinterpret_cast<bool (*)()>(reinterpret_cast<void*>(GetProcAddress(module, "InitDll")));
  auto exitDll = reinterpret_cast<bool (*)()>(reinterpret_cast<void*>(GetProcAddress(module, "ExitDll")));
  auto getFactory = reinterpret_cast<Steinberg::IPluginFactory*(PLUGIN_API*)()>(
    reinterpret_cast<void*>(GetProcAddress(module, "GetPluginFactory")));
  if (!initDll || !exitDll || !getFactory || !initDll())
    return Fail("not a VST3 module, or InitDll refused: " + modulePath);
  Steinberg::IPluginFactory* factory = getFactory();
  if (!factory)
    return Fail("GetPluginFactory gave no factory");

  int status = 0;
  {
    morvane::host::PluginInstance plugin;
    AudioData output;
    constexpr int kBlock = 512;
    if (!plugin.Create(*factory, error) ||
        !plugin.Start(static_cast<int>(input.channels.size()), Steinberg::Vst::kSample64, kBlock, input.sampleRate,
                      error) ||
        !morvane::host::Renderer::Render(plugin, input, output, kBlock, 64, {}, {}, error))
      status = Fail(error);
    plugin.Stop();
    plugin.Destroy();
    if (status == 0 && !Float64Wav::Write(outputPath, output, error))
      status = Fail(error);
  }
  factory->release();
  exitDll();
  FreeLibrary(module);
  if (status == 0)
    std::printf("rendered %zu frames through %s\n", input.Frames(), modulePath.c_str());
  return status;
}
