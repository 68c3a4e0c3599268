// The product's editor opened off screen: the layout, what each control
// shows for its value, pointer edits, the value bubble and resizing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <typeinfo>

#include "EditorTestSupport.h"
#include "IParam.h"
#include "graphics/BubbleActions.h"
#include "graphics/IBKnobControl.h"
#include "graphics/IBSwitchControl.h"
#include "graphics/IBitmapControl.h"
#include "graphics/IBubbleControl.h"
#include "graphics/ICornerResizerControl.h"
#include "ModuleHandle.h"

#ifdef _WIN32
#include <windows.h>
#undef LoadBitmap // winuser.h maps it to LoadBitmapA, which would rename IGraphics::LoadBitmap
#endif

using namespace iplug;
using editortest::MakePlugin;
using editortest::OpenOffscreen;

namespace {

// Picks the class each layout row is checked against. Knob rows are also checked for drag
// direction, gearing and the bubble action, while the other two kinds must carry no action
// function.
enum class Kind
{
  Bitmap,
  Switch,
  Knob
};

// One row of the expected layout. A row's index is the control's index in the editor's list, so
// rows must stay in attach order.
struct ExpectedControl
{
  Kind kind;
  // Left, top, right, bottom in unscaled editor units. The draw scale is not applied here, so the
  // same numbers hold at 0.6 and at 2.4.
  IRECT rect;
  int param;
  int frames;
};

// The layout in drawing order (order, rectangle in units, parameter, frames).
const ExpectedControl kLayout[] = {
  {Kind::Bitmap, {0, 0, 735, 313}, kNoParameter, 1},
  {Kind::Switch, {331, 194, 400, 263}, kBypass, 2},
  {Kind::Knob, {335, 59, 400, 124}, kAttack, 4},
  {Kind::Knob, {471, 58, 536, 123}, kRelease, 6},
  {Kind::Knob, {62, 58, 127, 123}, kRatio, 5},
  {Kind::Knob, {198, 59, 263, 124}, kThreshold, 61},
  {Kind::Knob, {198, 203, 263, 268}, kMix, 61},
  {Kind::Knob, {61, 202, 126, 267}, kGain, 61},
  {Kind::Knob, {608, 58, 673, 123}, kFilter, 61},
  {Kind::Bitmap, {568, 165, 705, 252}, kMeter, 61},
};

// Stands in for a module's entry code: sets the framework's module-handle
// variable to this program's own image (Windows: its resources hold the
// artwork) while the test runs.
class ProgramModuleHandle
{
public:
  // Construct this before the plugin. The handle is then set when the editor opens, and because
  // locals are destroyed in reverse order it is restored only after the plugin is gone.
  ProgramModuleHandle() : mSaved(gHINSTANCE)
  {
#ifdef _WIN32
    gHINSTANCE = GetModuleHandleW(nullptr);
#else
    // Only the address is used. A static gives one that is non-null and outlives the test, so the
    // stored handle can be told apart from an unset one.
    static int image;
    gHINSTANCE = &image;
#endif
  }
  ~ProgramModuleHandle() { gHINSTANCE = mSaved; }
  // A copy would write the saved handle back a second time, possibly over a newer value.
  ProgramModuleHandle(const ProgramModuleHandle&) = delete;
  ProgramModuleHandle& operator=(const ProgramModuleHandle&) = delete;

private:
  decltype(gHINSTANCE) mSaved;
};

int FramesOf(IControl* c)
{
  if (auto* b = dynamic_cast<IBitmapBase*>(c))
    return b->GetBitmap().N();
  // No row of kLayout expects -1, so a control without a bitmap fails the frame count check.
  return -1;
}

// Finds the concrete class by trying each cast in turn. A null control also ends at -1, because
// dynamic_cast of null gives null, so a parameter with no control fails the comparison instead of
// crashing.
int FrameShown(IControl* c)
{
  if (auto* k = dynamic_cast<IBKnobControl*>(c))
    return k->GetFrameIndex();
  if (auto* s = dynamic_cast<IBSwitchControl*>(c))
    return s->GetFrameIndex();
  if (auto* b = dynamic_cast<IBitmapControl*>(c))
    return b->GetFrameIndex();
  return -1;
}

// Returns the first match in drawing order, or null. Each real parameter is bound to one control
// in kLayout, so the result is unambiguous for those; kNoParameter would find the background at
// index 0.
IControl* ControlFor(IGraphics& g, int param)
{
  for (int i = 0; i < g.NControls(); ++i)
    if (g.GetControl(i)->GetParamIdx() == param)
      return g.GetControl(i);
  return nullptr;
}

} // namespace

TEST(EditorLayout, ControlListHoldsTheTenControlsInOrderWithRectanglesAndBindings)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  // Fatal, because the loop below indexes ten controls and must not run past a shorter list.
  ASSERT_EQ(g.NControls(), 10) << "control list length";
  for (int i = 0; i < 10; ++i)
  {
    const ExpectedControl& e = kLayout[i];
    IControl* c = g.GetControl(i);
    SCOPED_TRACE("control " + std::to_string(i + 1));
    switch (e.kind)
    {
      case Kind::Bitmap: EXPECT_NE(dynamic_cast<IBitmapControl*>(c), nullptr) << "should be an IBitmapControl"; break;
      case Kind::Switch: EXPECT_NE(dynamic_cast<IBSwitchControl*>(c), nullptr) << "should be an IBSwitchControl"; break;
      case Kind::Knob: EXPECT_NE(dynamic_cast<IBKnobControl*>(c), nullptr) << "should be an IBKnobControl"; break;
    }
    EXPECT_EQ(c->GetRECT(), e.rect) << "rectangle";
    EXPECT_EQ(c->NVals(), 1) << "one binding";
    EXPECT_EQ(c->GetParamIdx(), e.param) << "bound parameter";
    EXPECT_EQ(FramesOf(c), e.frames) << "frame count";
    EXPECT_EQ(c->GetDelegate(), plugin.get()) << "delegate";
    EXPECT_EQ(c->GetUI(), &g) << "graphics";
    if (e.kind == Kind::Knob)
    {
      auto* knob = dynamic_cast<IBKnobControl*>(c);
      // The class check above does not stop the test on a wrong type, so the pointer is tested
      // again before it is used.
      ASSERT_NE(knob, nullptr);
      EXPECT_EQ(knob->GetDirection(), EDirection::Vertical);
      EXPECT_DOUBLE_EQ(knob->GetGearing(), 4.0);
      ASSERT_TRUE(static_cast<bool>(c->GetActionFunction())) << "knob carries the bubble action";
      // target returns null unless the stored callable has exactly this function pointer type.
      // Wrapping the action in a lambda would therefore fail here, even if the lambda called the
      // same function.
      auto* target = c->GetActionFunction().target<void (*)(IControl*)>();
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(*target, &ShowBubbleVerticalActionFunc) << "knob action is the value-bubble action";
    }
    else
    {
      EXPECT_FALSE(static_cast<bool>(c->GetActionFunction())) << "no action function";
    }
  }
}

TEST(EditorLayout, EditorWideSettings)
{
  ProgramModuleHandle handle;
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  EXPECT_EQ(g.Width(), 734);
  EXPECT_EQ(g.Height(), 312);
  EXPECT_EQ(g.FPS(), 60);
  // Compared exactly, so the literal must be single precision: the double 1.2 is a different
  // number from 1.2f.
  EXPECT_EQ(g.GetDrawScale(), 1.2f);
  EXPECT_EQ(g.GetMinScale(), 0.6f);
  EXPECT_EQ(g.GetMaxScale(), 2.4f);
  EXPECT_EQ(g.GetWinModuleHandle(), static_cast<void*>(gHINSTANCE)) << "the framework's module handle stored";
  // Without this check the comparison above would also pass with both handles null.
  EXPECT_NE(g.GetWinModuleHandle(), nullptr);
  EXPECT_TRUE(g.MouseOverEnabled());
  EXPECT_FALSE(g.MultiTouchEnabled()) << "no multi-touch on this platform";
  EXPECT_EQ(g.NBubbles(), 1);
  EXPECT_TRUE(g.GetBubble(0)->IsHidden()) << "bubble hidden until a knob moves";
  EXPECT_NE(g.GetFont("Roboto-Regular"), nullptr) << "font loaded from the module";

  ICornerResizerControl* resizer = g.GetCornerResizer();
  ASSERT_NE(resizer, nullptr);
  EXPECT_EQ(g.GetResizerMode(), EUIResizerMode::Scale);
  EXPECT_FALSE(g.GetLayoutOnResize());
  EXPECT_EQ(resizer->GetParamIdx(), kNoParameter);
  EXPECT_EQ(resizer->GetCurrentColor(), IColor(10, 0, 0, 0)) << "resting colour black at alpha 10";
  // The handle is 20 pixels wide on screen, so its size in units depends on the draw scale: 20 /
  // 1.2 is about 16.67, which puts its top left corner near (717.33, 295.33).
  const float side = 20.f / 1.2f;
  EXPECT_FLOAT_EQ(resizer->GetRECT().L, 734.f - side);
  EXPECT_FLOAT_EQ(resizer->GetRECT().T, 312.f - side);
  EXPECT_FLOAT_EQ(resizer->GetRECT().R, 734.f);
  EXPECT_FLOAT_EQ(resizer->GetRECT().B, 312.f);
}

TEST(EditorLayout, WindowIsEditorSizeTimesDrawScaleTimesDisplayScale)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  // 734 x 1.2 = 880.8 and 312 x 1.2 = 374.4; both lose their fraction.
  EXPECT_EQ(g.WindowWidth(), 880);
  EXPECT_EQ(g.WindowHeight(), 374);
  EXPECT_EQ(g.GetBackBuffer().Width(), 880);
  struct Case
  {
    float screenScale;
    int width, height;
    const char* what;
  };
  // The display scale multiplies the already truncated 880 x 374, so 2 gives 1760 and not 1761. At
  // 0.25 the height 93.5 becomes 94. The cases share one editor and their order matters: the
  // ignored 0 keeps the 220 x 94 left by the row before it.
  const Case cases[] = {
    {2.f, 1760, 748, "192 dpi display"},
    {1e9f, 4400, 1870, "a host's absurd factor: the largest display scale, 5"},
    {1e-9f, 220, 94, "a host's tiny factor: the smallest display scale, 0.25, never an empty window"},
    {0.f, 220, 94, "0 is ignored"},
  };
  for (const Case& c : cases)
  {
    g.SetScreenScale(c.screenScale);
    EXPECT_EQ(g.WindowWidth(), c.width) << c.what;
    EXPECT_EQ(g.WindowHeight(), c.height) << c.what;
    EXPECT_EQ(g.GetBackBuffer().Width(), c.width) << c.what;
  }
}

TEST(EditorLayout, SecondResizeHandleIsDiscardedAndTheFirstStays)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  ICornerResizerControl* first = g.GetCornerResizer();
  // Size, mode and layout flag all differ from those of the first handle, so a second attach that
  // overwrote the mode or flag would show below. The test keeps no pointer to the new control and
  // leaves its disposal to this call.
  g.AttachCornerResizer(new ICornerResizerControl(g.GetBounds(), 40.f), EUIResizerMode::Size, true);
  EXPECT_EQ(g.GetCornerResizer(), first);
  EXPECT_EQ(g.GetResizerMode(), EUIResizerMode::Scale);
  EXPECT_FALSE(g.GetLayoutOnResize());
}

TEST(EditorLayout, MissingBitmapIsTheEmptyBitmap)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  const IBitmap missing = g.LoadBitmap("NOSUCH.png", 3);
  EXPECT_FALSE(missing.IsValid());
  // The three frames asked for are not reported; a failed load counts zero frames.
  EXPECT_EQ(missing.N(), 0);
  EXPECT_EQ(missing.W(), 0);
  EXPECT_EQ(missing.FH(), 0);
  auto* c = new IBitmapControl(10.f, 10.f, missing);
  g.AttachControl(c);
  // With no bitmap size to add, the rectangle collapses to the point where the control was placed.
  EXPECT_EQ(c->GetRECT(), IRECT(10, 10, 10, 10));
  g.DrawAll(); // draws nothing for it, and does not fail
}

TEST(EditorLayout, BitmapsResolveToTheDoubleResolutionPictureAtEveryDisplayScale)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  // The sizes stay 735 x 313, the units of the first kLayout row, although the picture has scale
  // 2. A size that followed the target scale would shift the layout.
  for (int target : {0, 1, 2, 3})
  {
    const IBitmap bg = g.LoadBitmap("bg.PNG", 1, false, target);
    EXPECT_EQ(bg.GetScale(), 2) << "target scale " << target;
    EXPECT_EQ(bg.W(), 735) << "target scale " << target;
    EXPECT_EQ(bg.H(), 313) << "target scale " << target;
  }
  const IBitmap needle = g.LoadBitmap("NEEDLE.png", 61);
  // One frame of the strip matches the needle's rectangle: 705 - 568 = 137 and 252 - 165 = 87.
  EXPECT_EQ(needle.FW(), 137);
  EXPECT_EQ(needle.FH(), 87);
}

TEST(EditorFrames, NeedleShowsFrameOfTheMeterValue)
{
  struct Case
  {
    double meter;
    int frame;
  };
  // With 61 frames the index is int(value x 60 + 0.5), held to 0..60. So 0.25 gives int(15.5) =
  // 15, 1.7 stops at 60 and -0.2 stops at 0.
  const Case cases[] = {{0.0, 0}, {1.0, 60}, {0.5, 30}, {0.25, 15}, {1.7, 60}, {-0.2, 0}};
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  IControl* needle = g.GetControl(9);
  EXPECT_EQ(FrameShown(needle), 0) << "needle starts at the stored kMeter value 0";
  for (const Case& c : cases)
  {
    // Publishing alone does not move the needle; the value reaches the control when the frame
    // timer drains what was published.
    plugin->PublishValueToBoundControls(kMeter, c.meter);
    g.OnFrameTimer();
    EXPECT_EQ(FrameShown(needle), c.frame) << "meter value " << c.meter;
  }
}

TEST(EditorFrames, SteppedAndContinuousKnobsShowTheirParameterOnOpening)
{
  struct Case
  {
    int param;
    double value;
    int frame;
  };
  // Stepped parameters show their own index as the frame. Continuous ones scale over 60: kMix 25
  // of 100 gives 15, and the values at the ends of their ranges give 0 or 60.
  const Case cases[] = {
    {kAttack, 3, 3},  {kAttack, 0, 0},   {kRelease, 5, 5}, {kRelease, 2, 2},  {kRatio, 4, 4},
    {kRatio, 1, 1},   {kMix, 50, 30},    {kMix, 25, 15},   {kGain, 25, 60},   {kThreshold, -64, 0},
    {kFilter, 200, 60}, {kBypass, 0, 0}, {kBypass, 1, 1},
  };
  for (const Case& c : cases)
  {
    auto plugin = MakePlugin();
    // Set before the editor opens, so the frame comes from what the control reads on opening and
    // not from a later update. That is also why each case needs its own plugin.
    plugin->GetParam(c.param)->Set(c.value);
    IGraphics& g = OpenOffscreen(*plugin);
    EXPECT_EQ(FrameShown(ControlFor(g, c.param)), c.frame) << "parameter " << c.param << " at " << c.value;
  }
}

TEST(EditorEdits, DraggingAContinuousKnobUp65UnitsRaisesItByAQuarter)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  IControl* gain = ControlFor(g, kGain);
  // The expected numbers below are offsets from zero, so another default would invalidate them.
  ASSERT_DOUBLE_EQ(gain->GetValue(), 0.0);
  // A knob is 65 units high and the gearing is 4, so the full range takes 260 units and this drag
  // covers 65 / 260 = 0.25. On a 25 dB range that is 6.25 dB, and frame 0.25 x 60 = 15.
  editortest::DragUp(g, *gain, 65.f);
  EXPECT_NEAR(gain->GetValue(), 0.25, 1e-6) << "knob value after the drag";
  EXPECT_NEAR(plugin->GetParam(kGain)->GetNormalized(), 0.25, 1e-6) << "parameter follows the knob";
  EXPECT_NEAR(plugin->GainDb(), 6.25, 1e-5) << "OnParamChange delivered the new gain";
  EXPECT_EQ(FrameShown(gain), 15);
}

TEST(EditorEdits, KnobDragStaysInRangeAndSteppedKnobsSnap)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  IControl* mix = ControlFor(g, kMix);
  // kMix starts at its top value, so any upward drag would leave the range. The next one, -1000 /
  // 260, is nearly four full ranges down.
  editortest::DragUp(g, *mix, 100.f);
  EXPECT_DOUBLE_EQ(mix->GetValue(), 1.0) << "dragging past the top keeps 1";
  editortest::DragUp(g, *mix, -1000.f);
  EXPECT_DOUBLE_EQ(mix->GetValue(), 0.0) << "dragging past the bottom keeps 0";

  IControl* ratio = ControlFor(g, kRatio); // 5 steps: 0.25 per step, default step 2
  editortest::DragUp(g, *ratio, 20.f);     // +0.077: stays on step 2
  EXPECT_DOUBLE_EQ(ratio->GetValue(), 0.5);
  // 0.5 + 0.154 = 0.654 lies past 0.625, the midpoint between steps 2 and 3, so it snaps up. The
  // earlier 0.577 lay short of it and fell back to 0.5.
  editortest::DragUp(g, *ratio, 40.f);     // from 0.5: +0.154 -> step 3
  EXPECT_DOUBLE_EQ(ratio->GetValue(), 0.75);
  EXPECT_EQ(plugin->RatioIndex(), 3);
  EXPECT_EQ(FrameShown(ratio), 3);
}

TEST(EditorEdits, SwitchClicksAlternateBetweenOneAndZero)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  IControl* sw = ControlFor(g, kBypass);
  ASSERT_EQ(FrameShown(sw), 1) << "engaged by default";
  // Starting from 1, three clicks cover both directions and the return. Parameter, plugin state
  // and frame must agree after each one.
  const double expected[] = {0.0, 1.0, 0.0};
  for (double v : expected)
  {
    editortest::Click(g, *sw);
    EXPECT_DOUBLE_EQ(plugin->GetParam(kBypass)->Value(), v) << "kBypass after a click";
    EXPECT_EQ(plugin->Engaged(), static_cast<int>(v));
    EXPECT_EQ(FrameShown(sw), static_cast<int>(v)) << "switch frame after a click";
  }
}

TEST(EditorEdits, KnobsShowTheValueBubbleWhileEditedAndTheSwitchDoesNot)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  IBubbleControl* bubble = g.GetBubble(0);

  // The switch is clicked before any knob is touched, so a visible bubble at this point could only
  // come from the switch.
  IControl* sw = ControlFor(g, kBypass);
  editortest::Click(g, *sw);
  EXPECT_TRUE(bubble->IsHidden()) << "switch edit shows no bubble";

  struct Case
  {
    int param;
    float up;
    std::string text;
  };
  // The 50 units for kAttack add 0.192 to step 2 at 0.667; the sum 0.859 is past the midpoint
  // 0.833, so it snaps to step 3. The two 65 unit drags take a quarter off: 100 to 75, and 0 to
  // -16 on a 64 dB range.
  const Case cases[] = {
    {kAttack, 50.f, "30ms"},    // step 2 -> 3: display text, no label
    {kMix, -65.f, "75 %"},      // 100 -> 75: number and label
    {kThreshold, -65.f, "-16 dB"},
  };
  for (const Case& c : cases)
  {
    IControl* knob = ControlFor(g, c.param);
    // The last argument leaves the button down, because the bubble can only be examined while the
    // drag lasts.
    editortest::DragUp(g, *knob, c.up, 5, false);
    EXPECT_FALSE(bubble->IsHidden()) << "bubble shown while knob " << c.param << " is dragged";
    EXPECT_EQ(bubble->GetCaller(), knob);
    EXPECT_EQ(bubble->GetText(), c.text) << "bubble text for parameter " << c.param;
    EXPECT_FLOAT_EQ(bubble->GetAnchorX(), knob->GetRECT().MW()) << "anchored at the knob's top centre";
    EXPECT_FLOAT_EQ(bubble->GetAnchorY(), knob->GetRECT().T);
    EXPECT_GE(bubble->GetRECT().W(), 50.f) << "minimum content width";
    EXPECT_GE(bubble->GetRECT().H(), 20.f) << "minimum content height";
    // The release lies far from the knob and must still end its drag.
    g.OnMouseUp(0.f, 0.f, IMouseMod{true});
    EXPECT_TRUE(bubble->IsHidden()) << "bubble hidden after the drag";
  }
}

TEST(EditorEdits, DelegateValuesAreIgnoredWhileTheUserHoldsTheControl)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  IControl* gain = ControlFor(g, kGain);
  editortest::DragUp(g, *gain, 65.f, 1, false);
  // The same call is made before and after the release, so holding the control is the only
  // difference. Without this rule, incoming values would pull the knob away from under the
  // pointer.
  gain->SetValueFromDelegate(0.9);
  EXPECT_NEAR(gain->GetValue(), 0.25, 1e-6) << "held control keeps the user's value";
  g.OnMouseUp(0.f, 0.f, IMouseMod{true});
  gain->SetValueFromDelegate(0.9);
  EXPECT_DOUBLE_EQ(gain->GetValue(), 0.9) << "released control takes delegate values";
}

TEST(EditorResize, CornerHandleDragChangesOnlyTheScaleWithinItsBounds)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  ICornerResizerControl* resizer = g.GetCornerResizer();
  const IMouseMod mod{true};
  // Press at the editor's corner, then move to 1.25 times that position.
  const float x0 = 733.f, y0 = 311.f;
  g.OnMouseDown(x0, y0, mod);
  ASSERT_EQ(g.GetMouseCapture(), resizer);
  EXPECT_EQ(resizer->GetCurrentColor(), COLOR_BLACK) << "opaque while dragging";
  // The movement deltas are zero, so the scale has to come from the pointer position: 1.2 x 1.25 =
  // 1.5.
  g.OnMouseDrag(x0 * 1.25f, y0 * 1.25f, 0.f, 0.f, mod);
  EXPECT_NEAR(g.GetDrawScale(), 1.5f, 1e-5f);
  EXPECT_EQ(g.Width(), 734);
  EXPECT_EQ(g.Height(), 312);
  // Positions are in units of the current scale: 10 times further is far past 2.4.
  g.OnMouseDrag(x0 * 10.f, y0 * 10.f, 0.f, 0.f, mod);
  EXPECT_EQ(g.GetDrawScale(), 2.4f) << "upper bound";
  g.OnMouseDrag(1.f, 1.f, 0.f, 0.f, mod);
  EXPECT_EQ(g.GetDrawScale(), 0.6f) << "lower bound";
  g.OnMouseUp(1.f, 1.f, mod);
  // 20 / 0.6 is about 33.3 units: the handle grows in units as the scale shrinks.
  EXPECT_NEAR(resizer->GetRECT().W(), 20.f / 0.6f, 1e-4f) << "handle keeps 20 pixels at the new scale";
  int w = 0, h = 0;
  float s = 0.f;
  ASSERT_TRUE(plugin->GetOpenEditorSize(w, h, s));
  EXPECT_EQ(s, 0.6f) << "the delegate sees the new scale";
}

TEST(EditorResize, HoveringTheHandleShowsTheSizingCursor)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  g.OnMouseOver(733.f, 311.f, IMouseMod{});
  EXPECT_EQ(g.GetMouseCursor(), ECursor::SIZENWSE);
  EXPECT_EQ(g.GetCornerResizer()->GetCurrentColor(), COLOR_BLACK) << "opaque while hovered";
  // Moving off the handle must restore the arrow, or the sizing cursor would stay over the whole
  // editor.
  g.OnMouseOver(10.f, 10.f, IMouseMod{});
  EXPECT_EQ(g.GetMouseCursor(), ECursor::ARROW);
}

TEST(EditorResize, ResizesAreClamped)
{
  struct Case
  {
    int w, h;
    float scale;
    int expW, expH;
    float expScale;
  };
  // Width and height are held between half and double 734 x 312, that is 367 x 156 to 1468 x 624,
  // and the scale between 0.6 and 2.4. Each is clamped separately: 100 x 50 at 1.2 changes its
  // size but keeps its scale.
  const Case cases[] = {
    {734, 312, 3.0f, 734, 312, 2.4f}, {734, 312, 0.5f, 734, 312, 0.6f}, {100, 50, 1.2f, 367, 156, 1.2f},
    {5000, 5000, 1.2f, 1468, 624, 1.2f}, {-3, -3, -1.f, 367, 156, 0.6f}, {900, 400, 2.0f, 900, 400, 2.0f},
  };
  for (const Case& c : cases)
  {
    auto plugin = MakePlugin();
    IGraphics& g = OpenOffscreen(*plugin);
    g.Resize(c.w, c.h, c.scale);
    EXPECT_EQ(g.Width(), c.expW) << c.w << " x " << c.h << " @ " << c.scale;
    EXPECT_EQ(g.Height(), c.expH) << c.w << " x " << c.h << " @ " << c.scale;
    EXPECT_EQ(g.GetDrawScale(), c.expScale) << c.w << " x " << c.h << " @ " << c.scale;
    EXPECT_EQ(g.GetCornerResizer()->GetRECT().R, static_cast<float>(c.expW)) << "handle follows the corner";
    // The layout is not run again on a resize, so this knob stays put even when the editor is only
    // 367 units wide.
    EXPECT_EQ(g.GetControl(2)->GetRECT(), IRECT(335, 59, 400, 124)) << "controls keep their positions";
  }
}

TEST(EditorResize, RememberedSizeIsAppliedOnlyWhenAllThreeAreNonZero)
{
  struct Case
  {
    int w, h;
    float scale;
    float expScale;
  };
  // One zero is enough to discard all three values and open at 1.2. Complete sets are applied and
  // then clamped, so 3.0 opens at 2.4.
  const Case cases[] = {{734, 312, 3.0f, 2.4f}, {734, 312, 0.5f, 0.6f}, {0, 312, 1.5f, 1.2f},
                        {734, 0, 1.5f, 1.2f},   {734, 312, 0.f, 1.2f},  {734, 312, 1.5f, 1.5f}};
  for (const Case& c : cases)
  {
    auto plugin = MakePlugin();
    // Must come before the opening, which is when the remembered size is read.
    plugin->SetRememberedEditorSize(c.w, c.h, c.scale);
    IGraphics& g = OpenOffscreen(*plugin);
    EXPECT_EQ(g.GetDrawScale(), c.expScale) << "remembered " << c.w << " x " << c.h << " @ " << c.scale;
    EXPECT_EQ(g.Width(), 734);
    EXPECT_EQ(g.Height(), 312);
  }
}

TEST(EditorLifecycle, CloseAndReopenKeepsTheScaleAndBuildsControlsAnew)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  g.Resize(734, 312, 1.5f);
  plugin->GetParam(kRelease)->Set(4);
  // Closing destroys the graphics, so g must not be used from here on; the reopened editor gets
  // its own reference.
  plugin->CloseWindow();
  EXPECT_EQ(plugin->GetUI(), nullptr) << "graphics destroyed on close";
  EXPECT_FALSE(plugin->EditorIsOpen());
  int w = 0, h = 0;
  float s = 0.f;
  plugin->GetRememberedEditorSize(w, h, s);
  EXPECT_EQ(w, 734);
  EXPECT_EQ(h, 312);
  EXPECT_EQ(s, 1.5f);

  IGraphics& again = OpenOffscreen(*plugin);
  EXPECT_EQ(again.GetDrawScale(), 1.5f) << "reopened at the remembered scale";
  EXPECT_EQ(again.NControls(), 10) << "layout ran once for the new graphics";
  EXPECT_EQ(FrameShown(ControlFor(again, kRelease)), 4) << "new controls show the parameter";
  EXPECT_NE(again.GetCornerResizer(), nullptr);
  // Running the layout a second time on the same graphics would add another ten controls.
  plugin->OpenWindow(nullptr);
  EXPECT_EQ(again.NControls(), 10) << "opening an open editor lays out nothing more";
}

TEST(EditorLifecycle, StaleMeterValuesFromBeforeTheOpeningAreDropped)
{
  auto plugin = MakePlugin();
  // If it survived the opening, 0.8 would put the needle on frame int(48.5) = 48.
  plugin->PublishValueToBoundControls(kMeter, 0.8);
  IGraphics& g = OpenOffscreen(*plugin);
  g.OnFrameTimer();
  EXPECT_EQ(FrameShown(g.GetControl(9)), 0) << "needle shows the stored kMeter value until a block pushes one";
}

TEST(EditorDrawing, OnlyTheChangedControlsRegionIsRedrawn)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  g.OnFrameTimer(); // first frame: everything
  std::vector<IRECT> regions;
  EXPECT_FALSE(g.IsDirty(regions)) << "nothing to draw after the first frame";
  // A copy, because the next frame draws into the same buffer.
  const PixelBuffer before = g.GetBackBuffer();

  plugin->PublishValueToBoundControls(kMeter, 0.5);
  // Drains without drawing, so the dirty region can be read before the frame timer draws and
  // clears it.
  plugin->DrainPublishedValues(g);
  ASSERT_TRUE(g.IsDirty(regions));
  ASSERT_EQ(regions.size(), 1u) << "one region: the needle's";
  // The edges round outwards: 681.6 down to 681 and 302.4 up to 303, while 198 and 846 are already
  // whole. Rounding inwards would leave a stale edge.
  EXPECT_EQ(regions[0], IRECT(681, 198, 846, 303)) << "needle rectangle 568,165,705,252 at 1.2, whole pixels";
  g.OnFrameTimer();

  const PixelBuffer& after = g.GetBackBuffer();
  long changedInside = 0, changedOutside = 0;
  for (int y = 0; y < after.Height(); ++y)
    for (int x = 0; x < after.Width(); ++x)
    {
      const bool same = std::equal(before.Row(y) + x * 4, before.Row(y) + x * 4 + 4, after.Row(y) + x * 4);
      const bool inside = regions[0].Contains(static_cast<float>(x), static_cast<float>(y));
      (same ? 0 : (inside ? ++changedInside : ++changedOutside));
    }
  EXPECT_GT(changedInside, 0) << "the needle moved";
  EXPECT_EQ(changedOutside, 0) << "nothing outside the needle was touched";
}

TEST(EditorDrawing, AMeterChangeWithinOneNeedleFrameCostsNoRedraw)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  plugin->PublishValueToBoundControls(kMeter, 0.5);
  // Uses up the first full draw and puts the needle on frame 30, so the next result depends on the
  // meter alone.
  g.OnFrameTimer();
  plugin->PublishValueToBoundControls(kMeter, 0.505); // frame int(30.3 + 0.5) = 30 still
  EXPECT_FALSE(g.OnFrameTimer()) << "same frame: nothing drawn";
  EXPECT_DOUBLE_EQ(g.GetControl(9)->GetValue(), 0.505) << "the value itself is kept";
  plugin->PublishValueToBoundControls(kMeter, 0.52); // frame 31
  EXPECT_TRUE(g.OnFrameTimer()) << "next frame: redrawn";
}

TEST(EditorDrawing, DrawingIsTheSameAfterRescalingAwayAndBack)
{
  // Bitmaps keep their last resampled frame: a stale one after a rescale
  // would show here.
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  g.DrawAll();
  const PixelBuffer first = g.GetBackBuffer();
  g.Resize(734, 312, 2.0f);
  g.DrawAll();
  g.Resize(734, 312, 1.2f);
  g.DrawAll();
  ASSERT_EQ(g.GetBackBuffer().Width(), first.Width());
  // Compared byte for byte with no tolerance, since both drawings use the same scale and values.
  EXPECT_TRUE(std::equal(first.Data(), first.Data() + first.SizeInBytes(), g.GetBackBuffer().Data()))
    << "the editor drawn at 1.2 again differs from its first drawing";
}

TEST(EditorDrawing, HidingTheBubbleRedrawsWhereItWas)
{
  auto plugin = MakePlugin();
  IGraphics& g = OpenOffscreen(*plugin);
  IControl* mix = ControlFor(g, kMix);
  editortest::DragUp(g, *mix, -20.f, 1, false);
  g.OnFrameTimer();
  // Read while the bubble is still shown, then converted to window pixels, the units of the dirty
  // regions.
  const IRECT shownAt = g.GetBubble(0)->GetRECT().GetScaled(1.2f).GetPixelAligned();
  g.OnMouseUp(0.f, 0.f, IMouseMod{true});
  std::vector<IRECT> regions;
  ASSERT_TRUE(g.IsDirty(regions));
  bool covered = false;
  // One region must contain the whole bubble; two that cover it only together do not count.
  for (const IRECT& r : regions)
    covered = covered || (r.L <= shownAt.L && r.T <= shownAt.T && r.R >= shownAt.R && r.B >= shownAt.B);
  EXPECT_TRUE(covered) << "the bubble's old area is redrawn when it hides";
}
