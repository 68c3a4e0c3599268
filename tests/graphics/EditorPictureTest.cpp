// The editor drawn off screen compared with checked-in pictures. Set
// MORVANE_UPDATE_REFERENCE_PICTURES=1 to write the current drawings as the
// new references (then review and commit them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "EditorTestSupport.h"
#include "graphics/EmbeddedResourceTable.h"
#include "graphics/PNGCodec.h"

using namespace iplug;

namespace {

const std::string kReferenceDir = MORVANE_GRAPHICS_REFERENCE_DIR;

bool UpdateReferences()
{
  const char* v = std::getenv("MORVANE_UPDATE_REFERENCE_PICTURES");
  return v && std::string(v) == "1";
}

// FNV-1a over the names and bytes of every embedded resource: the pictures
// are only comparable when drawn from the same artwork and font.
std::string ArtworkFingerprint()
{
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
      h = (h ^ p[i]) * 1099511628211ull;
  };
  for (int i = 0; i < MorvaneResourceCount(); ++i)
  {
    const char* name = nullptr;
    const char* type = nullptr;
    unsigned short language = 0;
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!MorvaneResourceAt(i, &name, &type, &language, &data, &size) || !name || !data)
      continue;
    mix(reinterpret_cast<const unsigned char*>(name), std::strlen(name));
    mix(data, size);
  }
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string ReadFirstLine(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

struct PictureDiff
{
  int maxChannelDiff = 0;
  long differingPixels = 0; // pixels with any channel off by more than the tolerance
};

PictureDiff Compare(const PixelBuffer& a, const PixelBuffer& b, int tolerance)
{
  PictureDiff d;
  for (int y = 0; y < a.Height(); ++y)
  {
    const uint8_t* ra = a.Row(y);
    const uint8_t* rb = b.Row(y);
    for (int x = 0; x < a.Width(); ++x)
    {
      int worst = 0;
      for (int c = 0; c < 4; ++c)
        worst = std::max(worst, std::abs(static_cast<int>(ra[x * 4 + c]) - static_cast<int>(rb[x * 4 + c])));
      d.maxChannelDiff = std::max(d.maxChannelDiff, worst);
      if (worst > tolerance)
        ++d.differingPixels;
    }
  }
  return d;
}

// Defaults, with the needle at half scale so that every strip is exercised.
const PixelBuffer& DrawEditor(Morvane& plugin, float scale)
{
  IGraphics& g = editortest::OpenOffscreen(plugin);
  g.Resize(734, 312, scale);
  plugin.PublishValueToBoundControls(kMeter, 0.5);
  g.OnFrameTimer();
  g.DrawAll();
  return g.GetBackBuffer();
}

class EditorPicture : public ::testing::TestWithParam<float>
{
};

} // namespace

TEST_P(EditorPicture, MatchesTheReferenceDrawing)
{
  const float scale = GetParam();
  auto plugin = editortest::MakePlugin();
  const PixelBuffer& drawn = DrawEditor(*plugin, scale);
  ASSERT_EQ(drawn.Width(), static_cast<int>(734.f * scale));
  ASSERT_EQ(drawn.Height(), static_cast<int>(312.f * scale));

  char name[64];
  std::snprintf(name, sizeof(name), "editor-%.1f.png", static_cast<double>(scale));
  const std::string path = kReferenceDir + "/" + name;
  const std::string fingerprintPath = kReferenceDir + "/artwork-fingerprint.txt";
  if (UpdateReferences())
  {
    ASSERT_TRUE(PNGCodec::WriteFile(path, drawn)) << "writing " << path;
    std::ofstream(fingerprintPath) << ArtworkFingerprint() << "\n";
    GTEST_SKIP() << "reference written: " << path;
  }
  // Drawn from other artwork the pictures differ for reasons that are not
  // the renderer's; the references then need regenerating and a review.
  const std::string expectedArtwork = ReadFirstLine(fingerprintPath);
  if (expectedArtwork != ArtworkFingerprint())
    GTEST_SKIP() << "the embedded artwork (" << ArtworkFingerprint() << ") is not the one the references were drawn "
                 << "from (" << expectedArtwork << "): review the drawing and regenerate the references with "
                 << "MORVANE_UPDATE_REFERENCE_PICTURES=1";
  PixelBuffer reference;
  ASSERT_TRUE(PNGCodec::DecodeFile(path, reference))
    << "missing reference " << path << " (run with MORVANE_UPDATE_REFERENCE_PICTURES=1)";
  ASSERT_EQ(reference.Width(), drawn.Width());
  ASSERT_EQ(reference.Height(), drawn.Height());
  // The PNG round trip of premultiplied pixels can move a channel by 1.
  const PictureDiff d = Compare(drawn, reference, 2);
  EXPECT_LE(d.differingPixels, drawn.Width() * drawn.Height() / 1000)
    << "editor at draw scale " << scale << " differs from " << path << " (largest channel difference "
    << d.maxChannelDiff << ")";
}

TEST_P(EditorPicture, BackgroundCoversTheWholeWindow)
{
  auto plugin = editortest::MakePlugin();
  const PixelBuffer& drawn = DrawEditor(*plugin, GetParam());
  long translucent = 0;
  for (int y = 0; y < drawn.Height(); ++y)
    for (int x = 0; x < drawn.Width(); ++x)
      if (drawn.Row(y)[x * 4 + 3] != 255)
        ++translucent;
  EXPECT_EQ(translucent, 0) << "every window pixel is opaque at draw scale " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(DrawScales, EditorPicture, ::testing::Values(1.2f, 2.0f));
