// Controls on a delegate of their own: host gestures, bindings and values.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "IGEditorDelegate.h"
#include "IParam.h"
#include "graphics/IBKnobControl.h"
#include "graphics/IBSwitchControl.h"
#include "graphics/IGraphicsOffscreen.h"

using namespace iplug;

namespace {

// Stands in for the host's side: the three notification hooks append to one list, so a test can
// check both the values sent and their order within a gesture.
class RecordingDelegate final : public IGEditorDelegate
{
public:
  RecordingDelegate() : IGEditorDelegate(2)
  {
    GetParam(0)->InitDouble("Level", 0.0, 0.0, 10.0, 0.1, "dB");
    GetParam(1)->InitInt("Mode", 0, 0, 1);
  }

  void BeginInformHostOfParamChange(int idx) override { events.push_back({'B', idx, 0.0}); }
  void EndInformHostOfParamChange(int idx) override { events.push_back({'E', idx, 0.0}); }
  void InformHostOfParamChange(int idx, double normalized) override { events.push_back({'V', idx, normalized}); }

  struct Event
  {
    // 'B' for the begin of a gesture, 'V' for a value, 'E' for its end. Only 'V' carries a
    // meaningful value, normalized to 0..1; the other two store 0.
    char kind;
    int idx;
    double value;
  };
  std::vector<Event> events;
};

// Attaches a 40-unit knob on parameter 0 (10, 10 .. 50, 50), presses it at
// its centre and drags up by 10 units: 1/16 of the range with gearing 4.
IBKnobControl* PressAndDragKnob(IGraphics& g)
{
  auto* knob = new IBKnobControl(10.f, 10.f, IBitmap(), 0);
  g.AttachControl(knob);
  // Set by hand because the knob is built from a default IBitmap. The press at 30, 30 must fall
  // inside this rectangle, and its 40 units are the length that drags are measured against.
  knob->SetRECT(IRECT(10, 10, 50, 50));
  const IMouseMod mod{true};
  g.OnMouseDown(30, 30, mod);
  // The arguments are the new position and then the movement since the last event; y grows
  // downwards, so -10 raises the value. The button stays down on return, and callers that need a
  // release send it themselves.
  g.OnMouseDrag(30, 20, 0, -10, mod);
  return knob;
}

} // namespace

TEST(ControlBehaviour, KnobDragIsOneGestureAroundItsValues)
{
  RecordingDelegate dlg;
  IGraphicsOffscreen g(dlg, 200, 200, 60, 1.f);
  PressAndDragKnob(g);
  const IMouseMod mod{true};
  g.OnMouseDrag(30, 10, 0, -10, mod);
  g.OnMouseUp(30, 10, mod);
  // One begin, one value for each of the two drags, one end. The values add up over the gesture:
  // 0.0625 after the first drag, 0.125 after the second.
  ASSERT_EQ(dlg.events.size(), 4u);
  EXPECT_EQ(dlg.events.front().kind, 'B') << "gesture begins at mouse-down";
  EXPECT_EQ(dlg.events[1].kind, 'V');
  EXPECT_NEAR(dlg.events[1].value, 10.0 / 40.0 / 4.0, 1e-9) << "drag of 10 units on a 40-unit knob, gearing 4";
  EXPECT_NEAR(dlg.events[2].value, 20.0 / 40.0 / 4.0, 1e-9);
  EXPECT_EQ(dlg.events.back().kind, 'E') << "gesture ends at mouse-up";
}

TEST(ControlBehaviour, SwitchClickIsOneGesture)
{
  RecordingDelegate dlg;
  IGraphicsOffscreen g(dlg, 200, 200, 60, 1.f);
  auto* sw = new IBSwitchControl(0.f, 0.f, IBitmap(), 1);
  g.AttachControl(sw);
  sw->SetRECT(IRECT(0, 0, 20, 20));
  g.OnMouseDown(5, 5, IMouseMod{true});
  g.OnMouseUp(5, 5, IMouseMod{true});
  ASSERT_EQ(dlg.events.size(), 3u);
  EXPECT_EQ(dlg.events[0].kind, 'B');
  EXPECT_EQ(dlg.events[1].kind, 'V');
  // "Mode" has the two values 0 and 1, so a click at 0 moves it to normalized 1.0. The last check
  // below shows that the parameter itself changed too, not only what the host was told.
  EXPECT_DOUBLE_EQ(dlg.events[1].value, 1.0);
  EXPECT_EQ(dlg.events[2].kind, 'E');
  EXPECT_EQ(dlg.GetParam(1)->Int(), 1);
}

TEST(ControlBehaviour, ControlWithSeveralBindingsTakesDelegateValuesPerBinding)
{
  RecordingDelegate dlg;
  IGraphicsOffscreen g(dlg, 200, 200, 60, 1.f);
  // The smallest control with two bindings; it draws nothing, as only its values matter here.
  struct Multi final : IControl
  {
    Multi() : IControl(IRECT(0, 0, 10, 10), std::vector<int>{0, 1}) {}
    void Draw(IDrawContext&) override {}
  };
  auto* c = new Multi();
  g.AttachControl(c);
  // Cleaned first, so that a dirty control below can only result from SetValueFromDelegate. The
  // second argument of that call is the index of the binding, not of the parameter.
  c->SetClean();
  c->SetValueFromDelegate(0.0, 0);
  EXPECT_FALSE(c->IsDirty()) << "an equal value changes nothing";
  c->SetValueFromDelegate(0.5, 1);
  EXPECT_TRUE(c->IsDirty());
  EXPECT_DOUBLE_EQ(c->GetValue(1), 0.5);
  EXPECT_DOUBLE_EQ(c->GetValue(0), 0.0);
  EXPECT_EQ(c->GetParamIdx(1), 1);
  c->SetValueFromDelegate(0.7, 5); // no such binding
  EXPECT_EQ(c->NVals(), 2);
}

TEST(ControlBehaviour, FrameRuleRoundsAndClamps)
{
  struct Case
  {
    double v;
    int n;
    int frame;
  };
  // The frame is v * (n - 1), rounded with halves upwards and held within 0..n - 1. With 5 frames
  // 0.125 gives 0.5 and so frame 1, while 0.1249 gives 0.4996 and frame 0. A single frame is
  // always frame 0.
  const Case cases[] = {{0.0, 61, 0},  {1.0, 61, 60},  {0.5, 61, 30}, {0.25, 61, 15}, {0.1249, 5, 0},
                        {0.125, 5, 1}, {2.0 / 3, 4, 2}, {1.5, 4, 3},   {-1.0, 4, 0},   {0.7, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(IBitmapBase::FrameForValue(c.v, c.n), c.frame) << "value " << c.v << " of " << c.n << " frames";
}

TEST(ControlBehaviour, DragThatNoReleaseEndsClosesItsGestureWhenTheEditorGoes)
{
  struct Case
  {
    const char* how;
    bool destroy; // destroyed while open, else closed
  };
  const Case cases[] = {{"closed", false}, {"destroyed", true}};
  for (const Case& c : cases)
  {
    // Declared before the graphics so that it outlives them: closing or destroying the editor
    // still sends the end of the gesture to this delegate.
    RecordingDelegate dlg;
    auto g = std::make_unique<IGraphicsOffscreen>(dlg, 200, 200, 60, 1.f);
    g->OpenWindow(nullptr);
    // No mouse-up follows, so the gesture is still open when the editor goes.
    IBKnobControl* knob = PressAndDragKnob(*g);
    if (c.destroy)
      g.reset();
    else
      g->CloseWindow();
    ASSERT_FALSE(dlg.events.empty());
    EXPECT_EQ(dlg.events.back().kind, 'E') << "the host's gesture ends when the editor is " << c.how;
    // After the reset there is no editor left to ask, so the capture and the knob are examined
    // only in the closed case.
    if (g)
    {
      EXPECT_EQ(g->GetMouseCapture(), nullptr);
      EXPECT_FALSE(knob->GetMouseIsDown()) << "released when the editor is " << c.how;
    }
  }
}

TEST(ControlBehaviour, ValueSentWhileTheUserHoldsAControlIsShownOnReleaseUnlessTheUserEditedAfterIt)
{
  struct Case
  {
    const char* what;
    bool editAfter; // the user drags on after the delegate's value
    double shown;
  };
  // Level 0..10 on a 40-unit knob, gearing 4: each 10-unit drag adds 1/16.
  const Case cases[] = {
    {"the delegate's value came last", false, 0.75},
    {"the user's edit came last", true, 2.0 / 16.0},
  };
  for (const Case& c : cases)
  {
    RecordingDelegate dlg;
    IGraphicsOffscreen g(dlg, 200, 200, 60, 1.f);
    IBKnobControl* knob = PressAndDragKnob(g);
    const IMouseMod mod{true};
    // The parameter is changed before the control is told, so while the knob is held the two
    // differ: 0.75 in the parameter, 1/16 on the knob.
    dlg.GetParam(0)->SetNormalized(0.75); // a host or a loaded state sets the parameter
    knob->SetValueFromDelegate(0.75);
    EXPECT_DOUBLE_EQ(knob->GetValue(), 1.0 / 16.0) << "held: the user's value stays, " << c.what;
    // This drag goes on from the knob's own 1/16 and not from 0.75, giving 2/16, and it writes
    // that to the parameter. The delegate's earlier value is then out of date and must not come
    // back on release.
    if (c.editAfter)
      g.OnMouseDrag(30, 10, 0, -10, mod);
    g.OnMouseUp(30, 10, mod);
    EXPECT_DOUBLE_EQ(knob->GetValue(), c.shown) << "after release, " << c.what;
    EXPECT_DOUBLE_EQ(knob->GetValue(), dlg.GetParam(0)->GetNormalized())
      << "the knob shows what the parameter holds, " << c.what;
  }
}
