// morvane-render --editor-png under virtual X servers of several sizes: the
// picture is taken when the editor fits the screen, and otherwise the
// program says why, instead of dying in Xlib's error handler.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "StateFile.h"

using morvane::host::StateFile;
using namespace morvane::test;

namespace {

// A state with the editor at 734 x 312 units and the given draw scale, every
// parameter at its default.
std::string StateAtScale(const std::string& path, float scale) {
  std::vector<unsigned char> chunk(88, 0);
  const int32_t width = 734, height = 312;
  std::memcpy(chunk.data(), &width, 4);
  std::memcpy(chunk.data() + 4, &height, 4);
  std::memcpy(chunk.data() + 8, &scale, 4);
  const double defaults[9] = {2, 0, 0, 0, 100, 10, 2, 0, 1};
  std::memcpy(chunk.data() + 12, defaults, sizeof defaults);
  WriteBytes(path, StateFile::Encode(chunk));
  return path;
}

// Width and height from a PNG's IHDR chunk; 0 x 0 when there is no PNG.
std::pair<unsigned, unsigned> PngSize(const std::string& path) {
  const std::vector<unsigned char> b = ReadBytes(path);
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    return unsigned(b[at]) << 24 | unsigned(b[at + 1]) << 16 | unsigned(b[at + 2]) << 8 | unsigned(b[at + 3]);
  };
  return {be32(16), be32(20)};
}

TEST(RenderEditorPicture, IsTakenAtEveryScaleThatFitsAndExplainedWhenItDoesNot) {
  if (RunShell("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // 734 x 312 units at draw scale 2.4, the largest the corner handle reaches.
  const std::string state = StateAtScale(Tmp("scale-2.4.state"), 2.4f);
  const struct {
    const char* what;
    const char* screen;  // the virtual server's screen
    const char* refusal;  // nullptr where the picture is taken
  } cases[] = {
      {"the screen xvfb-run makes by default", "-screen 0 1280x1024x24",
       "editor capture: the editor is 1761x748 pixels, larger than the X screen of 1280x1024"},
      {"a screen of 16-bit colour", "-screen 0 1920x1080x16",
       "editor capture: the X screen has 16-bit colour; the picture needs 24-bit colour"},
      {"a screen just large enough", "-screen 0 1761x748x24", nullptr},
      {"the demo script's screen", "-screen 0 3584x1536x24", nullptr},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string png = Tmp("editor-" + std::to_string(k++) + ".png");
    const Result r = RunShell(std::string("xvfb-run -a -s '") + c.screen + " -noreset' " +
                              RenderCommand("--quiet --load-state " + state + " --editor-png " + png));
    EXPECT_LT(r.exitCode, 128) << c.what << ": no abort: " << r.out;
    if (!c.refusal) {
      EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.out;
      EXPECT_EQ(PngSize(png), std::make_pair(1761u, 748u)) << c.what;
    } else {
      EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.out;
      EXPECT_NE(r.out.find(c.refusal), std::string::npos) << c.what << ": " << r.out;
      EXPECT_EQ(PngSize(png), std::make_pair(0u, 0u)) << c.what << ": no picture written";
    }
  }
}

}  // namespace
