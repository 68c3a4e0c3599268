// morvane-render --editor-png under a virtual X server: the picture taken
// through the real VST3 view of the built module must be 880 x 374 pixels and
// match the editor drawn off screen in this process.
//
// usage: morvane_editor_capture_check MORVANE-RENDER WORK-DIR
// Exit status 0 on success, 1 on failure, 77 when xvfb-run is missing.

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "IPlugStructs.h"
#include "Morvane.h"
#include "graphics/IGraphics.h"
#include "graphics/PNGCodec.h"

namespace {

// One second of stereo silence, 16-bit PCM at 44.1 kHz: the meter falls to
// zero, so the needle rests on frame 0 as in a freshly opened editor.
bool WriteSilence(const std::string& path)
{
  const uint32_t rate = 44100, frames = 44100, channels = 2, bytes = frames * channels * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(rate);
  u32(rate * channels * 2);
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  const std::vector<char> zeros(bytes, 0);
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  return static_cast<bool>(out);
}

int Fail(const std::string& why)
{
  std::fprintf(stderr, "FAIL: %s\n", why.c_str());
  return 1;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 3)
    return Fail("usage: morvane_editor_capture_check MORVANE-RENDER WORK-DIR");
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
  {
    std::printf("SKIP: xvfb-run is not installed\n");
    return 77;
  }
  const std::string render = argv[1], dir = argv[2];
  const std::string wav = dir + "/capture-silence.wav", png = dir + "/capture-editor.png";
  std::remove(png.c_str());
  if (!WriteSilence(wav))
    return Fail("cannot write " + wav);
  const std::string cmd = "xvfb-run -a -s '-screen 0 1280x1024x24' '" + render + "' --quiet --force --editor-png '" + png +
                          "' '" + wav + "' '" + dir + "/capture-out.wav'";
  if (std::system(cmd.c_str()) != 0)
    return Fail("morvane-render --editor-png failed: " + cmd);

  iplug::PixelBuffer captured;
  if (!iplug::PNGCodec::DecodeFile(png, captured))
    return Fail("no readable PNG at " + png);
  if (captured.Width() != 880 || captured.Height() != 374)
    return Fail("picture is " + std::to_string(captured.Width()) + " x " + std::to_string(captured.Height()) +
                ", expected 880 x 374 at the opening scale");

  Morvane plugin{iplug::InstanceInfo{}};
  plugin.OpenWindow(nullptr);
  iplug::IGraphics& g = *plugin.GetUI();
  g.DrawAll();
  const iplug::PixelBuffer& drawn = g.GetBackBuffer();
  long differing = 0;
  int worst = 0;
  for (int y = 0; y < 374; ++y)
    for (int x = 0; x < 880; ++x)
    {
      int d = 0;
      for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(static_cast<int>(captured.Row(y)[x * 4 + c]) - static_cast<int>(drawn.Row(y)[x * 4 + c])));
      worst = std::max(worst, d);
      if (d > 2)
        ++differing;
    }
  plugin.CloseWindow();
  if (differing > 880 * 374 / 1000)
    return Fail(std::to_string(differing) + " pixels of the captured editor differ from the off-screen drawing "
                "(largest channel difference " + std::to_string(worst) + ")");
  std::printf("captured editor matches the off-screen drawing (largest channel difference %d, %ld pixels over 2)\n",
              worst, differing);
  return 0;
}
