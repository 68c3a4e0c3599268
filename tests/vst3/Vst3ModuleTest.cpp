// The built Morvane.vst3 loaded through the host's loader, exactly as a DAW
// loads it: factory and class records, parameter list, processing against
// the plug-in driven directly, automation, bypass, bus layouts and flushes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Vst3TestSupport.h"
#include "vst3/TextCopy.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using morvane::host::PluginInstance;
using vst3test::DirectPlugin;
using vst3test::Module;
using vst3test::StartedInstance;
using vst3test::TestSignal;

namespace {

// Held as unsigned char because values such as 0xE7 would be a narrowing error in a signed char
// array. The calls to createInstance therefore cast it to const char*.
constexpr unsigned char kClassId[16] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                        'V',  'e',  'l',  'k',  'M',  'R',  'V',  '1'};
// This id lies outside the range 0 to 8, so it cannot collide with the plug-in's own parameters.
// Id 8 is also titled "Bypass", but only this one carries kIsBypass.
constexpr ParamID kBypassId = 0x62706173u;

// A text field: the text, then zero bytes to the end of the field.
template <size_t N>
void ExpectField(const char (&field)[N], const char* text, const char* what) {
  // The text must fit in N bytes, since memcpy copies its full length unchecked. Comparing all N
  // bytes, not just the string, catches leftovers after the terminator.
  char expected[N];
  std::memset(expected, 0, N);
  std::memcpy(expected, text, std::strlen(text));
  EXPECT_EQ(0, std::memcmp(field, expected, N)) << what << " is \"" << text << "\" followed by zero bytes";
}

TEST(Vst3Module, ExportsTheFactoryAndEntryPoints) {
  ASSERT_NE(&Module(), nullptr) << "the bundle at " << MORVANE_TEST_BUNDLE << " loads";
  ASSERT_NE(Module().Factory(), nullptr);
}

TEST(Vst3Module, FactoryInformationIsTheMakers) {
  PFactoryInfo info;
  // The record is filled with 0xAB first, so a byte of the vendor field that the factory leaves
  // unwritten shows up in ExpectField instead of passing as an accidental zero.
  std::memset(&info, 0xAB, sizeof info);
  ASSERT_EQ(Module().Factory()->getFactoryInfo(&info), kResultOk);
  ExpectField(info.vendor, "VelmoreKraftlab", "factory vendor");
  EXPECT_EQ(info.flags, 16) << "unicode flag only";
  EXPECT_NE(info.url[0], 0) << "web address present";
  EXPECT_NE(info.email[0], 0) << "e-mail present";
}

TEST(Vst3Module, ClassRecordsMatchByteForByte) {
  IPluginFactory* f = Module().Factory();
  ASSERT_EQ(f->countClasses(), 1);
  auto f2 = IPtr<IPluginFactory2>::Query(f);
  auto f3 = IPtr<IPluginFactory3>::Query(f);
  // Both pointers are dereferenced below, so a failed query has to end the test here.
  ASSERT_TRUE(f2 && f3) << "factory answers IPluginFactory2 and IPluginFactory3";

  PClassInfo2 c2;
  // Same prefill as for the factory record: padding left unwritten in any of the text fields
  // checked below would still hold 0xAB and fail.
  std::memset(&c2, 0xAB, sizeof c2);
  ASSERT_EQ(f2->getClassInfo2(0, &c2), kResultOk);
  EXPECT_EQ(0, std::memcmp(c2.cid, kClassId, 16)) << "class identifier bytes";
  EXPECT_EQ(c2.cardinality, 0x7FFFFFFF);
  ExpectField(c2.category, "Audio Module Class", "category");
  ExpectField(c2.name, "Morvane", "name");
  EXPECT_EQ(c2.classFlags, 2u) << "simple-mode flag";
  ExpectField(c2.subCategories, "Fx|Dynamics", "sub-categories");
  ExpectField(c2.vendor, "", "class vendor");
  ExpectField(c2.version, "1.0.0", "version");
  ExpectField(c2.sdkVersion, "VST 3.7.6", "SDK version");

  PClassInfo c1;
  ASSERT_EQ(f->getClassInfo(0, &c1), kResultOk);
  // The comparison stops at the size of the smaller record. As the identifier, category and name
  // in c2 were checked above, equality here carries those checks over to c1.
  EXPECT_EQ(0, std::memcmp(&c1, &c2, sizeof c1)) << "PClassInfo is the head of the PClassInfo2 record";

  PClassInfoW w;
  ASSERT_EQ(f3->getClassInfoUnicode(0, &w), kResultOk);
  EXPECT_EQ(0, std::memcmp(w.cid, kClassId, 16));
  EXPECT_EQ(Utf16ToUtf8(w.name, 64), "Morvane");
  EXPECT_EQ(Utf16ToUtf8(w.version, 64), "1.0.0");
  EXPECT_EQ(Utf16ToUtf8(w.sdkVersion, 64), "VST 3.7.6");
  EXPECT_EQ(w.vendor[0], 0);
  // Valid indices run from 0 to countClasses() - 1, so 1 is the first one out of range. c1 is only
  // a spare output buffer by now.
  EXPECT_EQ(f->getClassInfo(1, &c1), kInvalidArgument) << "only one class";
}

TEST(Vst3Module, UnknownClassOrInterfaceGivesNullAndNoInterface) {
  IPluginFactory* f = Module().Factory();
  char otherClass[16];
  std::memcpy(otherClass, kClassId, 16);
  // Only the last of the 16 bytes differs, so a factory that compared just a prefix of the
  // identifier would wrongly find the class.
  otherClass[15] = '2';
  // A non-null starting value makes the null check meaningful: the pointer can only be null
  // afterwards if createInstance wrote it, even though it failed.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(f->createInstance(otherClass, IComponent::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr) << "unknown class";
  // The previous call has set obj to null, so the marker must be put back before the next failing
  // call.
  obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(f->createInstance(reinterpret_cast<const char*>(kClassId), IPlugView::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr) << "interface the object lacks";

  obj = nullptr;
  // Asking for FUnknown yields the object's identity pointer, which the loop below compares
  // against. The test owns the one reference that comes with it.
  ASSERT_EQ(f->createInstance(reinterpret_cast<const char*>(kClassId), FUnknown::iid.data(), &obj), kResultOk);
  auto* unknown = static_cast<FUnknown*>(obj);
  const InterfaceID answered[] = {IComponent::iid, IAudioProcessor::iid, IEditController::iid,
                                  IEditController2::iid, IUnitInfo::iid, IConnectionPoint::iid,
                                  IMidiMapping::iid, ChannelContext::IInfoListener::iid,
                                  IProcessContextRequirements::iid, Steinberg::IPluginBase::iid};
  for (const InterfaceID& id : answered) {
    void* p = nullptr;
    EXPECT_EQ(unknown->queryInterface(id.data(), &p), kResultOk);
    ASSERT_NE(p, nullptr);
    void* back = nullptr;
    // Under the COM rules, FUnknown queried through any interface of an object must give the same
    // pointer. Hosts rely on that to tell whether two interfaces belong to one object.
    ASSERT_EQ(static_cast<FUnknown*>(p)->queryInterface(FUnknown::iid.data(), &back), kResultOk);
    EXPECT_EQ(back, obj) << "every interface leads back to the same identity";
    // Each pass gains two references, p and back, and must give both up. Otherwise the count at
    // the end of the test could not reach zero.
    static_cast<FUnknown*>(back)->release();
    static_cast<FUnknown*>(p)->release();
  }
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(unknown->queryInterface(IPlugView::iid.data(), &none), kNoInterface);
  EXPECT_EQ(none, nullptr);
  // Creation gave one reference, every pass through the loop balanced its own two, and the refused
  // query must add none. A result of 0 thus shows that no query leaked or dropped a reference.
  EXPECT_EQ(unknown->release(), 0u);
}

TEST(Vst3Module, PublishesTheParameterList) {
  PluginInstance p;
  std::string error;
  ASSERT_TRUE(p.Create(*Module().Factory(), error)) << error;
  // One expected entry of the published list. The stepCount is the number of steps, not of
  // positions: 0 means continuous, and 3 means four positions at 0, 1/3, 2/3 and 1.
  struct Row {
    ParamID id;
    const char* title;
    const char* units;
    int stepCount;
    double defaultNormalized;
    int flags;
  };
  // The order counts, because entries are compared by index. A stepped default is position /
  // stepCount: Attack's 2/3 is position 2 of 0 to 3, and Ratio's 0.5 is position 2 of 0 to 4.
  const Row rows[] = {
      {0, "Attack", "", 3, 2.0 / 3.0, ParameterInfo::kCanAutomate},
      {1, "Release", "", 5, 0.0, ParameterInfo::kCanAutomate},
      {2, "Threshold", "dB", 0, 1.0, ParameterInfo::kCanAutomate},
      {3, "Gain", "dB", 0, 0.0, ParameterInfo::kCanAutomate},
      {4, "Mix", "%", 0, 1.0, ParameterInfo::kCanAutomate},
      {5, "Filter", "Hz", 0, 0.0, ParameterInfo::kCanAutomate},
      {6, "Ratio", "", 4, 0.5, ParameterInfo::kCanAutomate},
      {7, "", "", 1, 0.0, ParameterInfo::kCanAutomate},
      {8, "Bypass", "", 1, 1.0, ParameterInfo::kCanAutomate},
      {kBypassId, "Bypass", "", 1, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass},
  };
  const auto params = p.Parameters();
  // A different count must stop the test, because the loop indexes rows with the size of params.
  ASSERT_EQ(params.size(), std::size(rows)) << "nine parameters plus the wrapper's bypass";
  for (size_t i = 0; i < params.size(); ++i) {
    SCOPED_TRACE("parameter " + std::to_string(i));
    EXPECT_EQ(params[i].id, rows[i].id);
    EXPECT_EQ(params[i].title, rows[i].title);
    EXPECT_EQ(params[i].units, rows[i].units);
    EXPECT_EQ(params[i].stepCount, rows[i].stepCount);
    EXPECT_NEAR(params[i].defaultNormalized, rows[i].defaultNormalized, 1e-12);
    EXPECT_EQ(params[i].flags, rows[i].flags);
  }
}

TEST(Vst3Module, ConvertsDisplayStringsAndPlainValues) {
  PluginInstance p;
  std::string error;
  ASSERT_TRUE(p.Create(*Module().Factory(), error)) << error;
  IEditController* c = p.Controller();
  struct Case {
    ParamID id;
    const char* text;
    double plain;
  };
  // A stepped parameter takes the step whose display the text is (case and
  // blanks aside), or whose display starts with the bare number typed.
  const Case cases[] = {{6, "4:1", 3},     {6, "1.5:1", 0},   {0, "30ms", 3},   {1, "a2", 5},
                        {0, "10", 2},      {6, "2", 1},       {1, "100", 0},    {0, "10 ms", 2},
                        {0, "0.1", 0},     {1, " A1 ", 4},    {6, "3 : 1", 2},  {1, "1500MS", 3},
                        {2, "-20", -20},   {2, "-20 dB", -20}, {3, "12.5", 12.5}, {5, "150", 150}};
  for (const Case& k : cases) {
    double n = -1.0;
    ASSERT_TRUE(p.ValueFromText(k.id, k.text, n)) << "text '" << k.text << "' is accepted";
    EXPECT_NEAR(c->normalizedParamToPlain(k.id, n), k.plain, 1e-9) << "text '" << k.text << "'";
  }
  // A number is never a step index, and a text no step shows is refused.
  const Case refused[] = {{0, "3", 0},  {1, "4", 0},    {1, "a3", 0},       {0, "10ms extra", 0},
                          {6, "5", 0},  {0, "0x1", 0},  {2, "loud", 0},     {2, "nan", 0}};
  for (const Case& k : refused) {
    double n = 0.0;
    EXPECT_FALSE(p.ValueFromText(k.id, k.text, n)) << "text '" << k.text << "' on parameter " << k.id;
  }

  String128 s;
  ASSERT_EQ(c->getParamStringByValue(3, c->plainParamToNormalized(3, 12.5), s), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(s, 128), "12.5") << "gain shows one decimal";
  // Halves round away from zero, as the step snapping does, and never to "-0".
  ASSERT_EQ(c->getParamStringByValue(2, c->plainParamToNormalized(2, -0.5), s), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(s, 128), "-1") << "threshold at exactly -0.5 dB";
  ASSERT_EQ(c->getParamStringByValue(2, c->plainParamToNormalized(2, -0.25), s), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(s, 128), "0") << "threshold at -0.25 dB";
  ASSERT_EQ(c->getParamStringByValue(3, c->plainParamToNormalized(3, 0.25), s), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(s, 128), "0.3") << "gain at exactly 0.25 dB";
}

// Every normalized value a host may send, in double or single precision,
// shows and converts to the step the parameter would hold: the nearest step,
// halves away from zero (step = floor(n x steps + 0.5) for n in 0..1).
TEST(Vst3Module, SteppedParametersShowAndConvertToTheStepTheyWouldHold) {
  PluginInstance p;
  std::string error;
  ASSERT_TRUE(p.Create(*Module().Factory(), error)) << error;
  IEditController* c = p.Controller();
  struct Stepped {
    ParamID id;
    std::vector<std::string> texts;
  };
  const Stepped table[] = {{0, {"0.1ms", "1ms", "10ms", "30ms"}},
                           {1, {"100ms", "400ms", "800ms", "1500ms", "a1", "a2"}},
                           {6, {"1.5:1", "2:1", "3:1", "4:1", "6:1"}}};
  String128 s;
  for (const Stepped& t : table) {
    const double steps = static_cast<double>(t.texts.size() - 1);
    for (int i = 0; i <= 2000; ++i) {
      const double exact = i / 2000.0;
      for (const double n : {exact, static_cast<double>(static_cast<float>(exact))}) {
        const double step = std::floor(n * steps + 0.5);
        ASSERT_EQ(c->getParamStringByValue(t.id, n, s), kResultOk);
        ASSERT_EQ(Utf16ToUtf8(s, 128), t.texts[static_cast<size_t>(step)]) << "parameter " << t.id << " at " << n;
        ASSERT_EQ(c->normalizedParamToPlain(t.id, n), step) << "parameter " << t.id << " at " << n;
      }
    }
  }
  // The cases hosts met: attack at 0.5, release and ratio from automation.
  struct Case {
    ParamID id;
    double normalized;
    const char* text;
    double plain;
  };
  const Case cases[] = {{0, 0.5, "10ms", 2}, {1, 0.2f, "400ms", 1}, {1, 0.8f, "a1", 4}, {6, 0.55, "3:1", 2}};
  for (const Case& k : cases) {
    ASSERT_EQ(c->getParamStringByValue(k.id, k.normalized, s), kResultOk);
    EXPECT_EQ(Utf16ToUtf8(s, 128), k.text) << "parameter " << k.id << " at " << k.normalized;
    EXPECT_EQ(c->normalizedParamToPlain(k.id, k.normalized), k.plain) << "parameter " << k.id << " at " << k.normalized;
  }
}

// Renders `frames` of the test signal through the module and through the
// plug-in directly, with the same first-block changes, and returns both.
struct Comparison {
  // Both sample formats are stored as double, which holds every float exactly, so one set of
  // comparison code serves both. All four vectors stay empty if the instance could not be started.
  std::vector<double> moduleL, moduleR, directL, directR;
};

// T picks the sample format of the module side, while the direct plug-in runs in double either
// way. Passing a maxBlock smaller than block makes every full block exceed what was announced.
template <typename T>
Comparison RenderBoth(int block, size_t frames, const std::vector<std::pair<int, double>>& changes, int maxBlock) {
  const double rate = 48000.0;
  Comparison r;
  auto inst = StartedInstance(2, sizeof(T) == 8 ? kSample64 : kSample32, maxBlock, rate);
  // ASSERT macros return without a value and cannot be used in a function that returns one. The
  // failure is therefore recorded here and the next line leaves; the empty result would compare as
  // equal by itself.
  EXPECT_NE(inst, nullptr);
  if (!inst) return r;
  DirectPlugin direct(rate, std::min(maxBlock, 1 << 16));
  for (const auto& [idx, v] : changes) {
    // The module receives the change at offset 0 of its first block, and the direct plug-in gets
    // it before its first call, so both start rendering with the same settings. Values are
    // normalized, and the parameter id doubles as the plug-in's index.
    inst->QueueChange(static_cast<ParamID>(idx), 0, v);
    direct.Set(idx, v);
  }
  std::vector<double> inL = TestSignal(frames, rate, 0), inR = TestSignal(frames, rate, 1);
  r.moduleL.resize(frames);
  r.moduleR.resize(frames);
  r.directL.resize(frames);
  r.directR.resize(frames);
  std::vector<T> bi[2], bo[2];
  for (int c = 0; c < 2; ++c) {
    bi[c].resize(static_cast<size_t>(block));
    bo[c].resize(static_cast<size_t>(block));
  }
  std::vector<double> di[2], dout[2];
  for (int c = 0; c < 2; ++c) {
    di[c].resize(static_cast<size_t>(block));
    dout[c].resize(static_cast<size_t>(block));
  }
  for (size_t done = 0; done < frames;) {
    // The last block may be short: 12000 frames in blocks of 441 make 27 full ones and a remainder
    // of 93.
    const size_t n = std::min(frames - done, static_cast<size_t>(block));
    for (size_t i = 0; i < n; ++i) {
      bi[0][i] = static_cast<T>(inL[done + i]);
      bi[1][i] = static_cast<T>(inR[done + i]);
      // The direct plug-in sees exactly the samples the module sees.
      di[0][i] = static_cast<double>(bi[0][i]);
      di[1][i] = static_cast<double>(bi[1][i]);
    }
    T* mi[2] = {bi[0].data(), bi[1].data()};
    T* mo[2] = {bo[0].data(), bo[1].data()};
    // The choice has to be made at compile time, because mi and mo are T** and only one of the two
    // calls accepts that type.
    if constexpr (sizeof(T) == 8)
      EXPECT_EQ(inst->Process64(mi, mo, static_cast<int>(n)), kResultOk);
    else
      EXPECT_EQ(inst->Process32(mi, mo, static_cast<int>(n)), kResultOk);
    double* pi[2] = {di[0].data(), di[1].data()};
    double* po[2] = {dout[0].data(), dout[1].data()};
    direct.Process(pi, 2, po, 2, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
      r.moduleL[done + i] = static_cast<double>(bo[0][i]);
      r.moduleR[done + i] = static_cast<double>(bo[1][i]);
      r.directL[done + i] = dout[0][i];
      r.directR[done + i] = dout[1][i];
    }
    done += n;
  }
  return r;
}

// Returns the index of the first unequal sample, or the common length if there is none, so callers
// test for equality by comparing the result with size(). A NaN differs from itself and counts as a
// difference.
size_t FirstDifference(const std::vector<double>& a, const std::vector<double>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return i;
  return a.size() == b.size() ? a.size() : std::min(a.size(), b.size());
}

// Normalized settings: 44/64 puts the threshold at -64 + 44 = -20 dB, 0.75 selects ratio 4:1, and
// 1/3 is attack position 1. At the default threshold of 0 dB the comparison would exercise far
// less.
const std::vector<std::pair<int, double>> kCompressing = {{2, 44.0 / 64.0}, {6, 0.75}, {0, 1.0 / 3.0}};

TEST(Vst3ModuleProcessing, SixtyFourBitRenderEqualsThePlugInDrivenDirectly) {
  // 441 neither is a power of two nor divides 12000, so it covers odd sizes and a short final
  // block. The announced maximum equals the block here, unlike in the oversized case further down.
  for (int block : {64, 441, 1024}) {
    SCOPED_TRACE("block " + std::to_string(block));
    const Comparison c = RenderBoth<double>(block, 12000, kCompressing, block);
    EXPECT_EQ(FirstDifference(c.moduleL, c.directL), c.moduleL.size()) << "left channel bit for bit";
    EXPECT_EQ(FirstDifference(c.moduleR, c.directR), c.moduleR.size()) << "right channel bit for bit";
  }
}

TEST(Vst3ModuleProcessing, ThirtyTwoBitRenderIsTheDirectOutputRoundedToFloat) {
  const Comparison c = RenderBoth<float>(256, 12000, kCompressing, 256);
  double worst = 0.0;
  for (size_t i = 0; i < c.moduleL.size(); ++i) {
    // The direct result is rounded to float before the subtraction, so the ordinary loss from
    // double to float is not counted as an error.
    worst = std::max(worst, std::fabs(c.moduleL[i] - static_cast<double>(static_cast<float>(c.directL[i]))));
    worst = std::max(worst, std::fabs(c.moduleR[i] - static_cast<double>(static_cast<float>(c.directR[i]))));
  }
  EXPECT_LE(worst, 1e-7) << "32-bit output differs from the rounded 64-bit result by more than float rounding";
}

TEST(Vst3ModuleProcessing, BlockLargerThanAnnouncedIsProcessedWhole) {
  // Announce 64 frames, then hand 1000 at once.
  const Comparison c = RenderBoth<double>(1000, 5000, kCompressing, 64);
  // The direct plug-in gets each 1000 frames in one call, so equality means that cutting the block
  // leaves no trace in the audio. At 64 frames a slice, 1000 would be 15 slices and a rest of 40.
  EXPECT_EQ(FirstDifference(c.moduleL, c.directL), c.moduleL.size()) << "oversized blocks are processed in slices";
}

TEST(Vst3ModuleProcessing, AutomationReachesTheAudioAtItsBlock) {
  const int block = 256;
  const int changeBlock = 5;
  const size_t frames = 256 * 12;
  // Two instances with the same settings run in step on the same input, so any difference between
  // their outputs can only come from the queued change.
  auto plain = StartedInstance(2, kSample64, block);
  auto automated = StartedInstance(2, kSample64, block);
  ASSERT_TRUE(plain && automated);
  std::vector<double> inL = TestSignal(frames, 48000.0, 0), inR = TestSignal(frames, 48000.0, 1);
  std::vector<double> outA(frames), outB(frames);
  // Only the left channels are compared, so both instances overwrite the same right-hand buffer.
  std::vector<double> oR(block);
  for (int b = 0; b * block < static_cast<int>(frames); ++b) {
    if (b == changeBlock) automated->QueueChange(2, 100, 20.0 / 64.0);  // threshold -44 dB
    const std::pair<PluginInstance*, std::vector<double>*> runs[] = {{plain.get(), &outA}, {automated.get(), &outB}};
    for (const auto& [inst, out] : runs) {
      double* in[2] = {inL.data() + b * block, inR.data() + b * block};
      double* o[2] = {out->data() + b * block, oR.data()};
      ASSERT_EQ(inst->Process64(in, o, block), kResultOk);
    }
  }
  const size_t first = FirstDifference(outA, outB);
  // Block 5 covers samples 1280 to 1535. The change sits at offset 100, but the test accepts a
  // first difference anywhere in the block and does not demand sample accuracy. Without any
  // difference, first would be 3072 and fail the upper bound.
  EXPECT_GE(first, static_cast<size_t>(changeBlock * block)) << "nothing changes before the block that carries it";
  EXPECT_LT(first, static_cast<size_t>((changeBlock + 1) * block)) << "the change is heard within its block";
  EXPECT_NEAR(automated->Controller()->getParamNormalized(2), 20.0 / 64.0, 1e-12)
      << "the parameter object follows the automation";
}

TEST(Vst3ModuleProcessing, HostBypassPassesAudioUnchanged) {
  for (int sampleSize : {kSample32, kSample64}) {
    SCOPED_TRACE(sampleSize == kSample32 ? "32-bit" : "64-bit");
    auto inst = StartedInstance(2, sampleSize, 512);
    ASSERT_TRUE(inst);
    inst->QueueChange(2, 0, 0.0);  // threshold -64 dB: heavy compression if it were processing
    inst->QueueChange(kBypassId, 0, 1.0);
    std::vector<double> l = TestSignal(512, 48000.0, 0), r = TestSignal(512, 48000.0, 1);
    // The 32-bit case compares against these rounded copies, since they are what the module
    // actually receives.
    std::vector<float> lf(l.begin(), l.end()), rf(r.begin(), r.end());
    std::vector<double> ol(512), orr(512);
    std::vector<float> olf(512), orf(512);
    // The changes are queued once, before the first round. The later rounds check that bypass
    // stays on in blocks that carry no change.
    for (int rep = 0; rep < 3; ++rep) {
      if (sampleSize == kSample64) {
        double* in[2] = {l.data(), r.data()};
        double* out[2] = {ol.data(), orr.data()};
        ASSERT_EQ(inst->Process64(in, out, 512), kResultOk);
        // Vector equality is exact, so even a tiny gain change or a delay of one sample would
        // fail. The output is a separate buffer that starts at zero, so bypass has to copy the
        // audio.
        EXPECT_EQ(ol, l);
        EXPECT_EQ(orr, r);
      } else {
        float* in[2] = {lf.data(), rf.data()};
        float* out[2] = {olf.data(), orf.data()};
        ASSERT_EQ(inst->Process32(in, out, 512), kResultOk);
        EXPECT_EQ(olf, lf);
        EXPECT_EQ(orf, rf);
      }
    }
    EXPECT_EQ(inst->Controller()->getParamNormalized(kBypassId), 1.0);
  }
}

TEST(Vst3ModuleProcessing, MonoBusArrangementProcessesTheLeftChannel) {
  const size_t frames = 4096;
  auto inst = StartedInstance(1, kSample64, 256);
  ASSERT_TRUE(inst) << "mono -> mono is accepted";
  SpeakerArrangement arr = 0;
  ASSERT_EQ(inst->Processor()->getBusArrangement(kOutput, 0, arr), kResultOk);
  EXPECT_EQ(arr, SpeakerArr::kMono);
  DirectPlugin direct(48000.0, 256);
  for (const auto& [idx, v] : kCompressing) {
    inst->QueueChange(static_cast<ParamID>(idx), 0, v);
    direct.Set(idx, v);
  }
  // The reference is a stereo run whose right input is silent. The mono module must match its left
  // output, including whatever influence the second channel has on the processing.
  std::vector<double> in = TestSignal(frames, 48000.0, 0), out(frames), zeros(256, 0.0), dl(256), dr(256);
  for (size_t b = 0; b < frames; b += 256) {
    double* i1[1] = {in.data() + b};
    double* o1[1] = {out.data() + b};
    ASSERT_EQ(inst->Process64(i1, o1, 256), kResultOk);
    double* di[2] = {in.data() + b, zeros.data()};
    double* dout[2] = {dl.data(), dr.data()};
    direct.Process(di, 2, dout, 2, 256);
    for (size_t i = 0; i < 256; ++i) ASSERT_EQ(out[b + i], dl[i]) << "mono output equals the left channel at " << b + i;
  }
}

TEST(Vst3ModuleProcessing, RefusesOtherLayoutsAndSampleSizes) {
  PluginInstance p;
  std::string error;
  ASSERT_TRUE(p.Create(*Module().Factory(), error)) << error;
  IAudioProcessor* proc = p.Processor();
  SpeakerArrangement mono = SpeakerArr::kMono, stereo = SpeakerArr::kStereo;
  EXPECT_EQ(proc->setBusArrangements(&mono, 1, &stereo, 1), kResultFalse) << "mono -> stereo";
  // Six speaker bits, the same on input and output, so the refusal cannot be blamed on mismatched
  // buses as in the case above.
  SpeakerArrangement surround = 0x3F;
  EXPECT_EQ(proc->setBusArrangements(&surround, 1, &surround, 1), kResultFalse) << "5.1";
  EXPECT_EQ(proc->canProcessSampleSize(kSample32), kResultTrue);
  EXPECT_EQ(proc->canProcessSampleSize(kSample64), kResultTrue);
  EXPECT_EQ(proc->canProcessSampleSize(2), kResultFalse);
  // Only the sample size is invalid here, and only the rate in the next setup, so each refusal has
  // a single possible cause.
  ProcessSetup setup{kRealtime, 2, 512, 48000.0};
  EXPECT_NE(proc->setupProcessing(setup), kResultOk) << "sample size other than 32/64 bit";
  ProcessSetup bad{kRealtime, kSample32, 512, -1.0};
  EXPECT_NE(proc->setupProcessing(bad), kResultOk) << "negative sample rate";
  EXPECT_EQ(proc->getLatencySamples(), 0u);
}

TEST(Vst3ModuleProcessing, ZeroFrameFlushWithNullBuffersDeliversChanges) {
  auto inst = StartedInstance(2, kSample32, 128);
  ASSERT_TRUE(inst);
  // The change waits in the queue until the next process call. Flush makes that call without
  // audio, which is how a host delivers parameters while nothing is playing.
  inst->QueueChange(2, 0, 0.25);
  EXPECT_EQ(inst->Flush(), kResultOk);
  EXPECT_NEAR(inst->Controller()->getParamNormalized(2), 0.25, 1e-12);
  // The channel array exists but its entries are null, so the module may not touch a sample when
  // the frame count is 0.
  float* none[2] = {nullptr, nullptr};
  EXPECT_EQ(inst->Process32(none, none, 0), kResultOk) << "0 frames with null channel pointers";
}

TEST(Vst3ModuleController, HostSetValueMovesTheParameterButNotTheAudio) {
  const size_t frames = 4096;
  auto a = StartedInstance(2, kSample64, 256);
  auto b = StartedInstance(2, kSample64, 256);
  ASSERT_TRUE(a && b);
  // Instance b gets the lowest threshold, -64 dB, through the controller alone, while a stays
  // untouched as the reference. The read-back on the next line proves that the value was taken.
  ASSERT_EQ(b->Controller()->setParamNormalized(2, 0.0), kResultOk);
  EXPECT_EQ(b->Controller()->getParamNormalized(2), 0.0);
  std::vector<double> l = TestSignal(frames, 48000.0, 0), r = TestSignal(frames, 48000.0, 1);
  std::vector<double> oa(frames), ob(frames), scratch(frames);
  double* in[2] = {l.data(), r.data()};
  double* outA[2] = {oa.data(), scratch.data()};
  double* outB[2] = {ob.data(), scratch.data()};
  // 2048 frames go in as one block, eight times the announced 256. The second half of both outputs
  // stays zero, so only the first half carries the comparison.
  ASSERT_EQ(a->Process64(in, outA, static_cast<int>(frames) / 2), kResultOk);
  ASSERT_EQ(b->Process64(in, outB, static_cast<int>(frames) / 2), kResultOk);
  EXPECT_EQ(oa, ob) << "a value set through the controller does not reach the processing";
}

}  // namespace
