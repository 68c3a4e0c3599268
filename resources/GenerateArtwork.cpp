// morvane-artwork: draws the editor's seven bitmap strips at double
// resolution and writes them as PNG files, and the application icon of the
// Windows modules' standalone resources (Morvane.ico), cut from the faceplate.
//
//   morvane-artwork <output folder> <Roboto font folder>
//
// Every strip is a vertical stack of equal frames, frame 0 at the top. The
// program exits with 1 (and a message) when a font is missing or a file
// cannot be written, so the build stops instead of embedding stale artwork.
#include <cstdio>
#include <functional>
#include <string>

#include "Canvas.h"
#include "FaceplatePainter.h"
#include "FontFace.h"
#include "IconPainter.h"
#include "IconWriter.h"
#include "KnobPainter.h"
#include "NeedlePainter.h"
#include "PanelGeometry.h"
#include "SwitchPainter.h"

namespace {

using namespace morvane::art;

constexpr int kUnitsToPixels = static_cast<int>(geometry::kPixelsPerUnit);

// Paints `frames` frames of width x height units, one below the other, into
// one strip and writes it.
bool WriteStrip(const std::string& path, int widthUnits, int heightUnits, int frames,
                const std::function<void(Canvas&, int)>& paintFrame) {
  const int w = widthUnits * kUnitsToPixels, h = heightUnits * kUnitsToPixels;
  Canvas strip(w, h * frames);
  for (int i = 0; i < frames; ++i) {
    Canvas frame(w, h);
    paintFrame(frame, i);
    strip.Composite(frame, 0, i * h);
  }
  if (!strip.WritePng(path)) {
    std::fprintf(stderr, "morvane-artwork: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool LoadFont(FontFace& face, const std::string& folder, const char* file) {
  const std::string path = folder + "/" + file;
  if (face.Load(path)) return true;
  std::fprintf(stderr, "morvane-artwork: cannot load font %s\n", path.c_str());
  return false;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: morvane-artwork <output folder> <Roboto font folder>\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::string fontDir = argv[2];

  FontFace regular, medium, light;
  if (!LoadFont(regular, fontDir, "Roboto-Regular.ttf") ||
      !LoadFont(medium, fontDir, "Roboto-Medium.ttf") ||
      !LoadFont(light, fontDir, "Roboto-Light.ttf")) {
    return 1;
  }

  const int knob = static_cast<int>(geometry::kKnobFrameUnits);
  const int sw = static_cast<int>(geometry::kSwitchFrameUnits);
  const KnobPainter knobPainter;
  auto stepped = [&](int steps) {
    return [&knobPainter, steps](Canvas& c, int i) {
      knobPainter.Paint(c, geometry::StepAngleDegrees(i, steps));
    };
  };

  Canvas panel(geometry::kPanelWidthUnits * kUnitsToPixels,
               geometry::kPanelHeightUnits * kUnitsToPixels);
  FaceplatePainter({regular, medium, light}).Paint(panel);

  bool ok = true;
  ok = ok && WriteStrip(out + "/BG.png", geometry::kPanelWidthUnits, geometry::kPanelHeightUnits,
                        1, [&](Canvas& c, int) { c.Composite(panel, 0, 0); });
  ok = ok && WriteStrip(out + "/BUTTON.png", sw, sw, geometry::kSwitchFrames,
                        [](Canvas& c, int i) { SwitchPainter().Paint(c, i == 1); });
  ok = ok && WriteStrip(out + "/ATTACK.png", knob, knob, geometry::kAttackSteps,
                        stepped(geometry::kAttackSteps));
  ok = ok && WriteStrip(out + "/RELEASE.png", knob, knob, geometry::kReleaseSteps,
                        stepped(geometry::kReleaseSteps));
  ok = ok && WriteStrip(out + "/RATIO.png", knob, knob, geometry::kRatioSteps,
                        stepped(geometry::kRatioSteps));
  ok = ok && WriteStrip(out + "/KNOB.png", knob, knob, geometry::kContinuousFrames,
                        [&](Canvas& c, int i) {
                          knobPainter.Paint(c, geometry::ContinuousAngleDegrees(
                                                   i, geometry::kContinuousFrames));
                        });
  ok = ok && WriteStrip(out + "/NEEDLE.png", static_cast<int>(geometry::kMeterWidthUnits),
                        static_cast<int>(geometry::kMeterHeightUnits), geometry::kNeedleFrames,
                        [](Canvas& c, int i) {
                          NeedlePainter().Paint(
                              c, geometry::NeedleFrameDb(i, geometry::kNeedleFrames));
                        });
  if (ok) {
    Canvas knobFrame(knob * kUnitsToPixels, knob * kUnitsToPixels);
    knobPainter.Paint(knobFrame, geometry::ContinuousAngleDegrees(geometry::kContinuousFrames / 2,
                                                                  geometry::kContinuousFrames));
    const IconPainter icon(panel, knobFrame);
    const Canvas i256 = icon.Paint(256), i48 = icon.Paint(48), i32 = icon.Paint(32), i16 = icon.Paint(16);
    ok = WriteIcon(out + "/Morvane.ico", {&i256, &i48, &i32, &i16});
    if (!ok) std::fprintf(stderr, "morvane-artwork: cannot write %s/Morvane.ico\n", out.c_str());
  }
  return ok ? 0 : 1;
}
