// The framework's AAX wrapper with the product's plug-in, in process: what
// reaches the plug-in's parameter copies, the host parameter list, the
// initialisation and the editor object.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "AAX_VHostServices.h"
#include "ExpectedState.h"
#include "HostController.h"
#include "HostLog.h"
#include "HostServices.h"
#include "IPlugAAX.h"
#include "IPlugAAXGUI.h"
#include "IControl.h"
#include "IGraphics.h"
#include "Morvane.h"

namespace {

constexpr AAX_CTypeID kChunkID = AAX_MakeTypeID('M', 'R', 'V', '1');

// Each test gets a fresh effect that is created but not yet initialised, so a test can act on the
// plug-in before calling Initialize itself. mEffect is the host's interface and mPlugin is the
// same object seen as the plug-in class, which lets a test send values through one and read the
// result through the other.
class Effect : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The services are in place before the factory runs, and TearDown removes them only after the
    // effect has been released.
    AAX_VHostServices::Create(&mServices);
    mEffect = iplug::IPlugAAX::Create();
    ASSERT_NE(mEffect, nullptr) << "the effect factory made an object";
    mPlugin = dynamic_cast<Morvane*>(mEffect);
    ASSERT_NE(mPlugin, nullptr) << "the effect is the plug-in object";
  }
  void TearDown() override
  {
    // TearDown also runs when an assertion in SetUp failed, so mEffect can still be null here.
    // Only mEffect is released, because mPlugin points to the same object and owns nothing.
    if (mEffect)
      mEffect->Release();
    AAX_VHostServices::Destroy();
  }

  // Checks the values the plug-in copied for its own use, not the parameter objects. The two can
  // differ, as a value set on a parameter object reaches the copy only when it is delivered. The
  // text in when tells the calls apart in a failure message.
  void ExpectDefaultCopies(const char* when) const
  {
    EXPECT_EQ(mPlugin->AttackIndex(), 2) << when;
    EXPECT_EQ(mPlugin->ReleaseIndex(), 0) << when;
    EXPECT_EQ(mPlugin->ThresholdDb(), 0.0) << when;
    EXPECT_EQ(mPlugin->RatioIndex(), 2) << when;
    EXPECT_EQ(mPlugin->MixPercent(), 100.0) << when;
    EXPECT_EQ(mPlugin->FilterHz(), 10.0) << when;
    EXPECT_EQ(mPlugin->GainDb(), 0.0) << when;
    EXPECT_EQ(mPlugin->Engaged(), 1) << when;
  }

  // Declared before mServices, which is built from it. Members are destroyed in reverse order, so
  // the log outlives the services.
  HostLog mLog;
  HostServices mServices{mLog};
  HostController mController{96000.0f, AAX_eStemFormat_Stereo};
  AAX_IEffectParameters* mEffect = nullptr;
  Morvane* mPlugin = nullptr;
};

TEST_F(Effect, InitialisationStoresTheRateAndDeliversNoValue)
{
  // A value placed in a parameter object without delivery must stay
  // undelivered through the initialisation.
  mPlugin->GetParam(kAttack)->Set(0.0);
  // Attack 0 and mix 10 differ from the defaults 2 and 100, so a delivery during Initialize would
  // show in the copies checked below.
  mPlugin->GetParam(kMix)->Set(10.0);
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  EXPECT_EQ(mPlugin->GetSampleRate(), 96000.0) << "the host's rate is stored";
  ExpectDefaultCopies("after initialisation");
}

TEST_F(Effect, HostParametersAreTheTypedParametersPlusMasterBypass)
{
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  int32_t count = 0;
  ASSERT_EQ(mEffect->GetNumberOfParameters(&count), AAX_SUCCESS);
  std::vector<std::string> ids, names;
  for (int32_t i = 0; i < count; ++i)
  {
    char id[32] = {}, name[64] = {};
    ASSERT_EQ(mEffect->GetParameterIDFromIndex(i, id, sizeof id), AAX_SUCCESS);
    ASSERT_EQ(mEffect->GetParameterName(id, name, sizeof name), AAX_SUCCESS);
    ids.emplace_back(id);
    names.emplace_back(name);
  }
  // An identifier is the parameter's index plus one, as text. The gap at "8" stays open, so the
  // identifiers after it do not move up and index 8 keeps "9".
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "9", "MasterBypassID"}))
    << "kMeter (8) has no host parameter";
  EXPECT_EQ(names, (std::vector<std::string>{"Attack", "Release", "Threshold", "Gain", "Mix", "Filter",
                                             "Ratio", "Bypass", "Master Bypass"}));
  char bypass[32] = {};
  ASSERT_EQ(mEffect->GetMasterBypassParameter(bypass, sizeof bypass), AAX_SUCCESS);
  EXPECT_STREQ(bypass, "MasterBypassID");
  // Index 7, the meter, is left out because it has no host parameter to ask for.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8})
  {
    const std::string id = std::to_string(i + 1);
    // -1 lies outside the normalised range, so a call that leaves the value untouched cannot match
    // a default.
    double value = -1.0;
    ASSERT_EQ(mEffect->GetParameterNormalizedValue(id.c_str(), &value), AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(value, mPlugin->GetParam(i)->GetDefault(true)) << "host parameter " << id << " at its default";
  }
  int32_t index = 0;
  // The missing identifier has to be refused by the lookup and by the value update alike, not
  // passed on to the meter parameter.
  EXPECT_EQ(mEffect->GetParameterIndex("8", &index), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(mEffect->UpdateParameterNormalizedValue("8", 1.0, AAX_eUpdateSource_Parameter),
            AAX_ERROR_INVALID_PARAMETER_ID);
  char text[32] = {};
  ASSERT_EQ(mEffect->GetParameterValueString("1", text, sizeof text), AAX_SUCCESS);
  EXPECT_STREQ(text, "10ms");
}


TEST_F(Effect, HostSetValueReachesTheCopyAtOnce)
{
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  // The read functions capture nothing, so they convert to a plain function pointer. They return
  // double so that step indexes and continuous values share one comparison.
  struct Case
  {
    const char* id;
    double normalized;
    double expected;
    double (*read)(const Morvane&);
  };
  // The expected values follow from the ranges. Threshold runs from -64 to 0: -64 + 0.25 x 64 =
  // -48. Gain runs from 0 to 25: 0.4 x 25 = 10. Filter runs from 10 to 200: 10 + 0.5 x 190 = 105.
  // Attack has steps 0 to 3, so 0.5 gives 1.5 and lands on step 2.
  const Case cases[] = {
    {"1", 0.0, 0.0, [](const Morvane& m) { return double(m.AttackIndex()); }},
    {"1", 0.5, 2.0, [](const Morvane& m) { return double(m.AttackIndex()); }}, // 1.5 rounds away from zero
    {"2", 1.0, 5.0, [](const Morvane& m) { return double(m.ReleaseIndex()); }},
    {"3", 0.25, -48.0, [](const Morvane& m) { return m.ThresholdDb(); }},
    {"4", 0.4, 10.0, [](const Morvane& m) { return m.GainDb(); }},
    {"5", 0.5, 50.0, [](const Morvane& m) { return m.MixPercent(); }},
    {"6", 0.5, 105.0, [](const Morvane& m) { return m.FilterHz(); }},
    {"7", 0.0, 0.0, [](const Morvane& m) { return double(m.RatioIndex()); }},
    {"9", 0.0, 0.0, [](const Morvane& m) { return double(m.Engaged()); }},
    // Values a host should not send: clamped, or ignored when not a number.
    {"5", 2.0, 100.0, [](const Morvane& m) { return m.MixPercent(); }},
    {"5", -1.0, 0.0, [](const Morvane& m) { return m.MixPercent(); }},
    {"5", std::nan(""), 0.0, [](const Morvane& m) { return m.MixPercent(); }},
  };
  // The cases run in order on one effect, and the last one depends on it: the row before leaves
  // the mix at 0, and the value that is not a number must keep that 0. Adding or moving a "5" row
  // changes what the last row has to expect.
  for (const Case& c : cases)
  {
    // Success is expected for the out-of-range and not-a-number rows too; the host gets no error
    // for them.
    ASSERT_EQ(mEffect->UpdateParameterNormalizedValue(c.id, c.normalized, AAX_eUpdateSource_Parameter),
              AAX_SUCCESS);
    EXPECT_NEAR(c.read(*mPlugin), c.expected, 1e-9) << "host parameter " << c.id << " at " << c.normalized;
  }
  double attack = -1.0;
  ASSERT_EQ(mEffect->GetParameterNormalizedValue("1", &attack), AAX_SUCCESS);
  // The last attack value sent was 0.5, which took step 2 of 0 to 3. The host must read back 2/3
  // and not the 0.5 it sent.
  EXPECT_DOUBLE_EQ(attack, 2.0 / 3.0) << "the host object shows the step the parameter took";

  // The host's text for a value it sent, single-precision automation included.
  struct Text
  {
    const char* id;
    double normalized;
    const char* shown;
  };
  // 0.2f and 0.8f are not exactly 0.2 and 0.8 once widened to double, yet times 5 they must still
  // land on release steps 1 and 4. Ratio 0.55 x 4 = 2.2 takes step 2, shown as "3:1". Threshold
  // -64 + 63.5 = -0.5 must read "-1 dB".
  const Text texts[] = {{"1", 0.5, "10ms"},  {"2", 0.2f, "400ms"},        {"2", 0.8f, "a1"},
                        {"7", 0.55, "3:1"}, {"3", 63.5 / 64.0, "-1 dB"}};
  for (const Text& t : texts)
  {
    ASSERT_EQ(mEffect->UpdateParameterNormalizedValue(t.id, t.normalized, AAX_eUpdateSource_Parameter),
              AAX_SUCCESS);
    char shown[32] = {};
    ASSERT_EQ(mEffect->GetParameterValueString(t.id, shown, sizeof shown), AAX_SUCCESS);
    EXPECT_STREQ(shown, t.shown) << "host parameter " << t.id << " at " << t.normalized;
  }
}

TEST_F(Effect, TextsThatDoNotFitTheHostsBufferAreShortenedOnlyWhereTheyStayTrue)
{
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  // Release 0.6 x 5 = 3 selects the step shown as "1500ms", and threshold 0.5 gives -64 + 32 = -32
  // dB. The table below relies on both.
  ASSERT_EQ(mEffect->UpdateParameterNormalizedValue("2", 0.6, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
  ASSERT_EQ(mEffect->UpdateParameterNormalizedValue("3", 0.5, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
  enum Call { kValue, kIDFromIndex, kMasterBypass };
  struct Case
  {
    Call call;
    const char* id;
    int32_t capacity;
    AAX_Result result;
    const char* text;
  };
  // The capacity counts the terminating zero. "1500ms" has 6 characters and needs 7 bytes, and
  // "MasterBypassID" has 14 and needs 15. "-32" needs 4 bytes, so it fits in 6 without its unit
  // but not in 3.
  const Case cases[] = {
    {kValue, "2", 7, AAX_SUCCESS, "1500ms"},
    {kValue, "2", 6, AAX_ERROR_INVALID_STRING_CONVERSION, ""}, // never "1500m" or "150"
    {kValue, "3", 7, AAX_SUCCESS, "-32 dB"},
    {kValue, "3", 6, AAX_SUCCESS, "-32"}, // the unit goes first
    {kValue, "3", 3, AAX_ERROR_INVALID_STRING_CONVERSION, ""},
    {kValue, "MasterBypassID", 6, AAX_SUCCESS, "0.000"},
    {kValue, "MasterBypassID", 5, AAX_ERROR_INVALID_STRING_CONVERSION, ""},
    {kIDFromIndex, nullptr, 15, AAX_SUCCESS, "MasterBypassID"},
    {kIDFromIndex, nullptr, 14, AAX_ERROR_INVALID_STRING_CONVERSION, ""},
    {kMasterBypass, nullptr, 8, AAX_ERROR_INVALID_STRING_CONVERSION, ""},
  };
  for (const Case& c : cases)
  {
    char text[32];
    // The filler shows both kinds of mistake: a byte written past the capacity replaces the 'x' at
    // text[capacity], and a failing call that writes nothing leaves no empty string to find.
    // Capacities must stay below 32 for that check to stay inside the array.
    std::memset(text, 'x', sizeof text);
    AAX_Result result = AAX_SUCCESS;
    switch (c.call)
    {
      case kValue: result = mEffect->GetParameterValueString(c.id, text, c.capacity); break;
      // Index 8 is the last host parameter, the master bypass, after the eight typed ones at 0 to
      // 7.
      case kIDFromIndex: result = mEffect->GetParameterIDFromIndex(8, text, c.capacity); break;
      case kMasterBypass: result = mEffect->GetMasterBypassParameter(text, c.capacity); break;
    }
    const std::string what = std::string(c.id ? c.id : "identifier") + " in " + std::to_string(c.capacity) + " bytes";
    EXPECT_EQ(result, c.result) << what;
    EXPECT_STREQ(text, c.text) << what;
    EXPECT_EQ(text[c.capacity], 'x') << "nothing written past " << what;
  }
}

TEST_F(Effect, MasterBypassIsTheWrappersOwn)
{
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  ASSERT_EQ(mEffect->UpdateParameterNormalizedValue("MasterBypassID", 1.0, AAX_eUpdateSource_Parameter),
            AAX_SUCCESS);
  EXPECT_TRUE(mPlugin->GetBypassed());
  // Engaged follows host parameter "9" instead, so switching the master bypass must leave it at
  // its default of 1.
  EXPECT_EQ(mPlugin->Engaged(), 1) << "the product's kBypass copy is independent";
  ASSERT_EQ(mEffect->UpdateParameterNormalizedValue("MasterBypassID", 0.0, AAX_eUpdateSource_Parameter),
            AAX_SUCCESS);
  EXPECT_FALSE(mPlugin->GetBypassed());
}

TEST_F(Effect, ChunkSetDeliversAllNineValues)
{
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  // Each of the nine values differs from its default, so a slot that is not delivered, or lands in
  // the wrong parameter, shows up below.
  const std::vector<uint8_t> state = ExpectedState(734, 312, 1.5f, {3, 4, -20, 7.5, 40, 150, 1, 0.5, 0});
  // The buffer is made of 32-bit words so that the chunk header is suitably aligned. Adding 3
  // before dividing by 4 rounds the byte count up to whole words: 85 bytes would take 22 words.
  std::vector<uint32_t> buffer((AAX_ChunkAllocationSize(84) + 3) / 4, 0u);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
  chunk->fSize = 84;
  chunk->fChunkID = kChunkID;
  std::memcpy(AAX_ChunkData(chunk), state.data(), state.size());
  ASSERT_EQ(mEffect->SetChunk(kChunkID, chunk), AAX_SUCCESS);
  EXPECT_EQ(mPlugin->AttackIndex(), 3);
  EXPECT_EQ(mPlugin->ReleaseIndex(), 4);
  EXPECT_EQ(mPlugin->ThresholdDb(), -20.0);
  EXPECT_EQ(mPlugin->GainDb(), 7.5);
  EXPECT_EQ(mPlugin->MixPercent(), 40.0);
  EXPECT_EQ(mPlugin->FilterHz(), 150.0);
  EXPECT_EQ(mPlugin->RatioIndex(), 1);
  EXPECT_EQ(mPlugin->Engaged(), 0);
  // The meter has no host parameter, so its value is read from the parameter object.
  EXPECT_EQ(mPlugin->GetParam(kMeter)->Value(), 0.5) << "the meter carrier is restored too";
  int width = 0, height = 0;
  float scale = 0.0f;
  // No editor is open in this test, so the size comes from what the plug-in remembered out of the
  // chunk.
  mPlugin->GetRememberedEditorSize(width, height, scale);
  EXPECT_EQ(width, 734);
  EXPECT_EQ(height, 312);
  EXPECT_EQ(scale, 1.5f);
}

TEST_F(Effect, GuiBelongsToNoEffectUntilConnected)
{
  AAX_IEffectGUI* gui = iplug::AAX_CEffectGUI_IPLUG::Create();
  ASSERT_NE(gui, nullptr);
  auto* iplugGui = static_cast<iplug::AAX_CEffectGUI_IPLUG*>(gui);
  EXPECT_EQ(iplugGui->Plugin(), nullptr);
  // Asked for before Initialize has connected the GUI to an effect, so the call has no plug-in
  // whose editor it could open.
  EXPECT_EQ(gui->SetViewContainer(nullptr, 1), AAX_ERROR_NOT_INITIALIZED) << "no view before the host connects it";
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  ASSERT_EQ(gui->Initialize(mEffect), AAX_SUCCESS);
  EXPECT_EQ(iplugGui->Plugin(), mPlugin) << "connected to the effect's plug-in";
  EXPECT_EQ(gui->Uninitialize(), AAX_SUCCESS);
  EXPECT_EQ(iplugGui->Plugin(), nullptr);
  gui->Release();
}

TEST_F(Effect, OffScreenEditorOpensThroughTheGuiObject)
{
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  AAX_IEffectGUI* gui = iplug::AAX_CEffectGUI_IPLUG::Create();
  ASSERT_NE(gui, nullptr);
  ASSERT_EQ(gui->Initialize(mEffect), AAX_SUCCESS);
  const AAX_Result opened = gui->SetViewContainer(nullptr, 1);
  if (opened != AAX_SUCCESS)
  {
    // GTEST_SKIP returns from the test, so the GUI has to be released by hand first.
    gui->Release();
    GTEST_SKIP() << "no off-screen graphics in this build";
  }
  EXPECT_TRUE(mPlugin->EditorIsOpen());
  AAX_Point size{};
  ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
  EXPECT_EQ(size.horz, 880.0f) << "opens at 1.2 times 734 units, in whole pixels";
  EXPECT_EQ(size.vert, 374.0f);
  EXPECT_EQ(gui->TimerWakeup(), AAX_SUCCESS);

  uint32_t chunkSize = 0;
  ASSERT_EQ(mEffect->GetChunkSize(kChunkID, &chunkSize), AAX_SUCCESS);
  // Sized from the effect's own answer, as a host would do it, and rounded up to whole 32-bit
  // words.
  std::vector<uint32_t> buffer((AAX_ChunkAllocationSize(chunkSize) + 3) / 4, 0u);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
  ASSERT_EQ(mEffect->GetChunk(kChunkID, chunk), AAX_SUCCESS);
  int32_t width = 0, height = 0;
  float scale = 0.0f;
  std::memcpy(&width, AAX_ChunkData(chunk), 4);
  std::memcpy(&height, AAX_ChunkData(chunk) + 4, 4);
  std::memcpy(&scale, AAX_ChunkData(chunk) + 8, 4);
  // The chunk stores the unscaled 734 and 312 next to the scale, although the view reports 880 x
  // 374 pixels.
  EXPECT_EQ(width, 734);
  EXPECT_EQ(height, 312);
  EXPECT_EQ(scale, 1.2f) << "the open editor's size goes into the chunk";

  EXPECT_EQ(gui->DeleteViewContainer(), AAX_SUCCESS);
  EXPECT_FALSE(mPlugin->EditorIsOpen());
  gui->Release();
}

TEST_F(Effect, AParentThatTakesNoWindowGivesNoViewAndLeavesNothingOpen)
{
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  AAX_IEffectGUI* gui = iplug::AAX_CEffectGUI_IPLUG::Create();
  ASSERT_NE(gui, nullptr);
  ASSERT_EQ(gui->Initialize(mEffect), AAX_SUCCESS);
  // Neither an X11 window nor an HWND of this process.
  void* notAWindow = reinterpret_cast<void*>(uintptr_t{0x7FFF0001});
  // Unlike the off-screen opens, a failure here is the expected result. It must also undo whatever
  // was opened on the way, which the next two checks look at.
  EXPECT_EQ(gui->SetViewContainer(notAWindow, 0), AAX_ERROR_NULL_OBJECT);
  EXPECT_FALSE(mPlugin->EditorIsOpen()) << "no editor is left open without a window";
  EXPECT_EQ(mPlugin->GetUI(), nullptr);
  // Starts at 1 x 1, so a zero afterwards must have been written by GetViewSize, which still
  // reports success without a view.
  AAX_Point size{1.0f, 1.0f};
  ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
  EXPECT_EQ(size.horz, 0.0f) << "no view, no size";
  gui->Release();
}

TEST_F(Effect, ASecondGuiCannotOpenOrCloseTheEditorOfTheFirst)
{
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  AAX_IEffectGUI* first = iplug::AAX_CEffectGUI_IPLUG::Create();
  AAX_IEffectGUI* second = iplug::AAX_CEffectGUI_IPLUG::Create();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(first->Initialize(mEffect), AAX_SUCCESS);
  ASSERT_EQ(second->Initialize(mEffect), AAX_SUCCESS);
  if (first->SetViewContainer(nullptr, 1) != AAX_SUCCESS)
  {
    first->Release();
    second->Release();
    GTEST_SKIP() << "no off-screen graphics in this build";
  }
  // Kept to show later that the very same graphics object is still there, and not one that was
  // closed and opened again.
  const iplug::IGraphics* editor = mPlugin->GetUI();
  EXPECT_EQ(second->SetViewContainer(nullptr, 1), AAX_ERROR_NULL_OBJECT)
    << "the editor is the first GUI's: the second gets no view";
  // Closing and disconnecting succeed for a GUI that never got a view, but they must not reach the
  // editor that the first GUI opened.
  EXPECT_EQ(second->DeleteViewContainer(), AAX_SUCCESS);
  EXPECT_EQ(second->Uninitialize(), AAX_SUCCESS);
  EXPECT_TRUE(mPlugin->EditorIsOpen()) << "the second GUI leaves the first one's editor open";
  EXPECT_EQ(mPlugin->GetUI(), editor);
  second->Release();

  // The GUI that opened the editor can still close it after the second one is gone.
  EXPECT_EQ(first->DeleteViewContainer(), AAX_SUCCESS);
  EXPECT_FALSE(mPlugin->EditorIsOpen());
  first->Release();
}

} // namespace

namespace {

// The normalised value of the first control bound to paramIdx, or -1.
double ControlValue(Morvane& plugin, int paramIdx)
{
  // A control can hold several values, each bound to its own parameter, so the search goes through
  // the value slots of each control. The result -1 lies outside 0 to 1, so a closed editor or an
  // unbound parameter fails the comparisons in the test below.
  iplug::IGraphics* graphics = plugin.GetUI();
  if (!graphics)
    return -1.0;
  for (int i = 0; i < graphics->NControls(); ++i)
  {
    iplug::IControl* control = graphics->GetControl(i);
    for (int v = 0; v < control->NVals(); ++v)
      if (control->GetParamIdx(v) == paramIdx)
        return control->GetValue(v);
  }
  return -1.0;
}

TEST_F(Effect, ChunkAndHostValuesRefreshTheOpenEditorsControls)
{
  ASSERT_EQ(mEffect->Initialize(&mController), AAX_SUCCESS);
  AAX_IEffectGUI* gui = iplug::AAX_CEffectGUI_IPLUG::Create();
  ASSERT_NE(gui, nullptr);
  ASSERT_EQ(gui->Initialize(mEffect), AAX_SUCCESS);
  if (gui->SetViewContainer(nullptr, 1) != AAX_SUCCESS)
  {
    gui->Release();
    GTEST_SKIP() << "no off-screen graphics in this build";
  }
  ASSERT_NEAR(ControlValue(*mPlugin, kAttack), 2.0 / 3.0, 1e-9) << "attack knob opens at the default";

  // Attack 0, ratio 4 and gain 25 are ends of their ranges, so the knobs must show 0.0, 1.0 and
  // 1.0. All three differ from the defaults 2, 2 and 0, so a knob that was not refreshed is
  // noticed.
  const std::vector<uint8_t> state = ExpectedState(0, 0, 0.0f, {0, 5, -64, 25, 0, 200, 4, 0, 0});
  std::vector<uint32_t> buffer((AAX_ChunkAllocationSize(84) + 3) / 4, 0u);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
  chunk->fSize = 84;
  chunk->fChunkID = kChunkID;
  std::memcpy(AAX_ChunkData(chunk), state.data(), state.size());
  ASSERT_EQ(mEffect->SetChunk(kChunkID, chunk), AAX_SUCCESS);
  // The controls are read only after a timer wake-up, the point by which restored values have to
  // show in the open editor.
  ASSERT_EQ(gui->TimerWakeup(), AAX_SUCCESS);
  EXPECT_NEAR(ControlValue(*mPlugin, kAttack), 0.0, 1e-9) << "attack knob after the chunk";
  EXPECT_NEAR(ControlValue(*mPlugin, kRatio), 1.0, 1e-9) << "ratio knob after the chunk";
  EXPECT_NEAR(ControlValue(*mPlugin, kGain), 1.0, 1e-9) << "gain knob after the chunk";

  // 0.2 is far from the 1.0 the chunk left on the gain knob, so a stale control cannot pass.
  ASSERT_EQ(mEffect->UpdateParameterNormalizedValue("4", 0.2, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
  ASSERT_EQ(gui->TimerWakeup(), AAX_SUCCESS);
  EXPECT_NEAR(ControlValue(*mPlugin, kGain), 0.2, 1e-9) << "gain knob after a host value";

  // The view is not deleted first, so this covers a host that disconnects the GUI while its editor
  // is still open.
  EXPECT_EQ(gui->Uninitialize(), AAX_SUCCESS);
  EXPECT_FALSE(mPlugin->EditorIsOpen()) << "disconnecting the GUI closes the editor";
  gui->Release();
}

} // namespace
