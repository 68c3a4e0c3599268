// The editor: a fixed bitmap layout (its size in units is in MorvaneIdentity.h)
// that opens at draw scale 1.2 and can be rescaled by the corner handle
// between 0.6 and 2.4.

#include "MorvaneEditor.h"

#include "Morvane.h"
#include "MorvaneIdentity.h"
#include "graphics/BubbleActions.h"
#include "graphics/IBKnobControl.h"
#include "graphics/IBSwitchControl.h"
#include "graphics/IBitmapControl.h"
#include "graphics/IBubbleControl.h"
#include "graphics/ICornerResizerControl.h"
#include "graphics/IGraphicsPlatform.h"
#include "ModuleHandle.h"

using namespace iplug;

namespace {

constexpr int kEditorFPS = 60;
constexpr float kOpeningScale = 1.2f;
constexpr float kResizerSize = 20.f;
constexpr double kKnobGearing = 4.0;

struct KnobPlacement
{
  const char* bitmap;
  int frames;
  float x;
  float y;
  int param;
};

// Knobs in the order they are attached (which is also their drawing order).
constexpr KnobPlacement kKnobs[] = {
  {"ATTACK.png", 4, 335.f, 59.f, kAttack},    {"RELEASE.png", 6, 471.f, 58.f, kRelease},
  {"RATIO.png", 5, 62.f, 58.f, kRatio},       {"KNOB.png", 61, 198.f, 59.f, kThreshold},
  {"KNOB.png", 61, 198.f, 203.f, kMix},       {"KNOB.png", 61, 61.f, 202.f, kGain},
  {"KNOB.png", 61, 608.f, 58.f, kFilter},
};

} // namespace

IGraphics* CreateEditorGraphics(Morvane& plugin)
{
  IGraphics* graphics =
    new IGraphicsPlatform(plugin, morvane::kEditorWidth, morvane::kEditorHeight, kEditorFPS, kOpeningScale);
  graphics->SetWinModuleHandle(gHINSTANCE);
  return graphics;
}

void LayoutEditor(IGraphics* graphics)
{
  IGraphics& g = *graphics;
  g.AttachCornerResizer(new ICornerResizerControl(g.GetBounds(), kResizerSize), EUIResizerMode::Scale, false);
  g.AttachBackground("BG.png");
  g.EnableMouseOver(true);
  g.EnableMultiTouch(g.PlatformSupportsMultiTouch());
  g.AttachBubbleControl(new IBubbleControl());
  (void)g.LoadFont("Roboto-Regular", "Roboto-Regular.ttf");

  g.AttachControl(new IBSwitchControl(331.f, 194.f, g.LoadBitmap("BUTTON.png", 2), kBypass));

  for (const KnobPlacement& k : kKnobs)
  {
    IControl* knob = g.AttachControl(
      new IBKnobControl(k.x, k.y, g.LoadBitmap(k.bitmap, k.frames), k.param, EDirection::Vertical, kKnobGearing));
    knob->SetActionFunction(ShowBubbleVerticalActionFunc);
  }

  g.AttachControl(new IBitmapControl(568.f, 165.f, g.LoadBitmap("NEEDLE.png", 61), kMeter));
}
