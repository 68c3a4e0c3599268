// Registration of Morvane.aaxplugin with the test host's collection: the
// effect description, its failure rules and the module's exports.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AAX_IEffectParameters.h"
#include "LoadedAAXModule.h"

namespace {

using Properties = std::vector<std::pair<int32_t, int32_t>>;

// Packs four characters the way the SDK does and converts the result to the signed type that
// property values have in the tables below.
int32_t Code(char a, char b, char c, char d) { return static_cast<int32_t>(AAX_MakeTypeID(a, b, c, d)); }

// The tests match these texts against the host log, so rewording a report in the module means
// changing them here too. The trace text is only a prefix, because the result code follows it.
const std::string kAssertErr = "Assert err == AAX_SUCCESS";
const std::string kTracePrefix = "Trace AAXRegisterPlugin exception caught: ";

using Registration = LoadedAAXModule;

// Checks a complete, undisturbed registration: one effect with two components, both factories, the
// package details, and no report in the log.
TEST_F(Registration, DescribesOneEffectWithMonoThenStereoComponent)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  ASSERT_EQ(mCollection.Effects().size(), 1u) << "exactly one effect";
  EXPECT_EQ(mCollection.Effects()[0].id, "com.VelmoreKraftlab.aax.Morvane");
  const HostEffectDescriptor& effect = Effect();
  EXPECT_EQ(effect.Names(), std::vector<std::string>{"Morvane"}) << "name added once";
  EXPECT_EQ(mCollection.PackageNames(), std::vector<std::string>{"Morvane"}) << "package name added once";
  EXPECT_EQ(effect.Categories(), std::vector<uint32_t>{2u}) << "dynamics category";
  EXPECT_NE(effect.Procedure(0), nullptr) << "effect factory registered";
  EXPECT_NE(effect.Procedure(1), nullptr) << "GUI factory registered";
  EXPECT_EQ(mCollection.ManufacturerName(), "Velmore Kraftlab");
  EXPECT_EQ(mCollection.PackageVersion(), 0x10000u);
  EXPECT_TRUE(mLog.EventsStartingWith("Assert").empty());
  EXPECT_TRUE(mLog.EventsStartingWith("Trace").empty());

  // The tables are compared as ordered lists, so an added, missing or moved property fails the
  // test. The two rows differ only in 51, 52, 13 and 14, which distinguish the mono component from
  // the stereo one.
  const Properties expected[2] = {
    {{56, 0}, {51, 0x1}, {52, 0x1}, {60, 1}, {300, 1}, {306, 1}, {11, Code('V', 'e', 'l', 'k')},
     {12, Code('M', 'R', 'V', '1')}, {13, Code('I', 'E', 'F', '1')}, {14, Code('I', 'E', 'A', '1')}},
    {{56, 0}, {51, 0x10002}, {52, 0x10002}, {60, 1}, {300, 1}, {306, 1}, {11, Code('V', 'e', 'l', 'k')},
     {12, Code('M', 'R', 'V', '1')}, {13, Code('I', 'E', 'F', '2')}, {14, Code('I', 'E', 'A', '2')}}};
  ASSERT_EQ(effect.Components().size(), 2u) << "one component per channel configuration";
  for (size_t i = 0; i < 2; ++i)
  {
    const HostComponentDescriptor& component = *effect.Components()[i];
    ASSERT_NE(component.ProcessProperties(), nullptr);
    EXPECT_EQ(component.ProcessProperties()->Properties(), expected[i])
      << "property table of component " << i << " (" << (i == 0 ? "mono" : "stereo") << ")";
    EXPECT_NE(component.ProcessProc(), nullptr);
  }
}

// Besides the one node and the audio ports, the other counts must be zero. An extra port or meter
// in the description would be caught here.
TEST_F(Registration, ComponentsDeclareOnlyTheTransportNode)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  for (const HostComponentDescriptor* component : Effect().Components())
  {
    ASSERT_EQ(component->MIDINodes().size(), 1u) << "no MIDI node but the transport node";
    EXPECT_EQ(component->MIDINodes()[0].type, 3);
    EXPECT_EQ(component->MIDINodes()[0].name, "Transport");
    EXPECT_EQ(component->MIDINodes()[0].mask, 0xFFFFu);
    EXPECT_EQ(component->AudioIns(), 1);
    EXPECT_EQ(component->AudioOuts(), 1);
    EXPECT_EQ(component->Meters(), 0);
    EXPECT_EQ(component->SideChainIns(), 0);
    EXPECT_EQ(component->AuxOutputStems(), 0);
  }
}

// A failed addition at effect level does not end the description. Its result is carried along, the
// remaining steps still run, and only the final addition of the effect to the collection is
// withheld.
TEST_F(Registration, FailingNameAdditionStillDescribesButAddsNoEffect)
{
  // The failure is armed before Register, and the number picks which call of that name fails,
  // counted from 1.
  mLog.FailAt("AddName", 1, AAX_ERROR_INVALID_STRING_CONVERSION);
  EXPECT_EQ(Register(), AAX_ERROR_INVALID_STRING_CONVERSION) << "the ORed failing result is returned";
  EXPECT_TRUE(mCollection.Effects().empty()) << "no effect is added";
  ASSERT_EQ(mCollection.DescriptorsMade(), 1u);
  const HostEffectDescriptor& made = *mCollection.DescriptorMade(0);
  EXPECT_EQ(made.Components().size(), 2u) << "both components are still described";
  EXPECT_NE(made.Procedure(0), nullptr);
  EXPECT_NE(made.Procedure(1), nullptr);
  // The carried error is reported at three points: after the mono component, after the stereo
  // component, and where the effect would have been added.
  EXPECT_EQ(mLog.CountOf(kAssertErr), 3) << "after each configuration and instead of the effect";
  EXPECT_EQ(mServices.LastAssertFlags(), 1) << "reports carry flag 1";
  // Only the file name is searched for, because the reported path may carry directories that
  // depend on the build.
  EXPECT_NE(mServices.LastAssertFile().find("AAXEffectDescription.cpp"), std::string::npos)
    << mServices.LastAssertFile();
  EXPECT_GT(mServices.LastAssertLine(), 0);
  EXPECT_TRUE(mCollection.ManufacturerNameSet());
  EXPECT_TRUE(mCollection.PackageVersionSet());
  EXPECT_EQ(mCollection.PackageNames(), std::vector<std::string>{"Morvane"});
}

// The two injected codes use different bits, so 0x100 | 0x001 = 0x101 shows that neither failure
// replaced the other. The reports still number three, since they belong to the check points and
// not to the failing calls.
TEST_F(Registration, FailingAdditionsAreOredTogether)
{
  mLog.FailAt("AddCategory", 1, 0x100);
  mLog.FailAt("AddProcPtr", 2, 0x001);
  EXPECT_EQ(Register(), 0x101);
  EXPECT_EQ(mLog.CountOf(kAssertErr), 3);
  EXPECT_TRUE(mCollection.Effects().empty());
}

// Both checks after the configurations see success here, so the only report is the one for the
// failed addition. The manufacturer name and package version are set all the same.
TEST_F(Registration, FailingEffectAdditionIsReportedOnce)
{
  mLog.FailAt("AddEffect", 1, AAX_ERROR_ACF_ERROR);
  EXPECT_EQ(Register(), AAX_ERROR_ACF_ERROR);
  EXPECT_EQ(mLog.CountOf(kAssertErr), 1);
  EXPECT_TRUE(mCollection.ManufacturerNameSet());
  EXPECT_TRUE(mCollection.PackageVersionSet());
}

TEST_F(Registration, NoDescriptorDescribesNothing)
{
  mLog.FailAt("NewDescriptor", 1, AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(Register(), AAX_ERROR_NULL_OBJECT);
  // The whole log is compared, so this also shows that after the failed request no further host
  // call and no report was made.
  EXPECT_EQ(mLog.Events(), std::vector<std::string>{"NewDescriptor [failed]"});
}

// One injected failure and what must remain of the description afterwards. The occurrence is
// counted over the whole registration, not per component.
struct ComponentFailure
{
  const char* step;
  int occurrence;
  AAX_Result injected;
  AAX_Result expected;        // a null object becomes AAX_ERROR_NULL_OBJECT
  size_t componentsAdded;
};

// In contrast to the effect-level additions, a failure inside a component ends the registration at
// once. It surfaces as a caught exception with one trace line, and the result is returned to the
// host.
TEST_F(Registration, FailingStepInsideAComponentStopsTheRegistration)
{
  // The occurrence decides which component is hit. With ten properties per component, the 3rd
  // AddProperty belongs to mono and leaves no component added, while the 20th is the last one of
  // stereo and leaves the mono component in place.
  const ComponentFailure cases[] = {
    {"NewComponentDescriptor", 1, AAX_ERROR_NULL_COMPONENT, AAX_ERROR_NULL_OBJECT, 0},
    {"NewComponentDescriptor", 2, AAX_ERROR_NULL_COMPONENT, AAX_ERROR_NULL_OBJECT, 1},
    {"AddMIDINode", 1, AAX_ERROR_PORT_ID_OUT_OF_RANGE, AAX_ERROR_PORT_ID_OUT_OF_RANGE, 0},
    {"NewPropertyMap", 2, AAX_ERROR_NULL_OBJECT, AAX_ERROR_NULL_OBJECT, 1},
    {"AddProperty", 3, AAX_ERROR_INVALID_PARAMETER_ID, AAX_ERROR_INVALID_PARAMETER_ID, 0},
    {"AddProperty", 20, AAX_ERROR_INVALID_PARAMETER_ID, AAX_ERROR_INVALID_PARAMETER_ID, 1},
    {"AddProcessProc", 1, AAX_ERROR_UNIMPLEMENTED, AAX_ERROR_UNIMPLEMENTED, 0},
    {"AddComponent", 2, AAX_ERROR_OLDER_VERSION, AAX_ERROR_OLDER_VERSION, 1},
  };
  for (const ComponentFailure& c : cases)
  {
    // Fresh host objects per case make the occurrence count start at 1 again and keep the trace
    // lines of one case out of the next.
    HostLog log;
    HostServices services(log);
    HostCollection collection(log);
    // Startup hands the module this case's services, so its trace line lands in this case's log.
    ASSERT_EQ(mModule.Startup(&services), AAX_SUCCESS);
    log.FailAt(c.step, c.occurrence, c.injected);
    const std::string label = std::string(c.step) + " #" + std::to_string(c.occurrence);
    EXPECT_EQ(mModule.RegisterPlugin(&collection), c.expected) << label << ": registration result";
    EXPECT_TRUE(collection.Effects().empty()) << label;
    EXPECT_FALSE(collection.ManufacturerNameSet()) << label << ": nothing after the failure";
    EXPECT_FALSE(collection.PackageVersionSet()) << label << ": nothing after the failure";
    // The factories are registered after the components, so a failure in either component must
    // leave no such call in the log.
    EXPECT_TRUE(log.EventsStartingWith("AddProcPtr").empty()) << label;
    ASSERT_EQ(collection.DescriptorsMade(), 1u);
    EXPECT_EQ(collection.DescriptorMade(0)->Components().size(), c.componentsAdded) << label;
    const std::vector<std::string> traces = log.EventsStartingWith("Trace");
    ASSERT_EQ(traces.size(), 1u) << label << ": one trace line";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with test.
    EXPECT_EQ(traces[0].rfind(kTracePrefix, 0), 0u) << traces[0];
    EXPECT_NE(traces[0].find(std::to_string(c.expected)), std::string::npos)
      << label << ": trace names the result: " << traces[0];
  }
  // The services of the last case were destroyed with the loop body, so the module is given the
  // fixture's services again before teardown.
  ASSERT_EQ(mModule.Startup(&mServices), AAX_SUCCESS);
}

TEST_F(Registration, WithoutHostServicesReportsAreDropped)
{
  // The module is already running with services from the fixture, so it is shut down and started
  // again with none.
  ASSERT_EQ(mModule.Shutdown(), AAX_SUCCESS);
  ASSERT_EQ(mModule.Startup(nullptr), AAX_SUCCESS);
  mLog.FailAt("AddName", 1, AAX_ERROR_INVALID_STRING_CONVERSION);
  EXPECT_EQ(Register(), AAX_ERROR_INVALID_STRING_CONVERSION);
  // The log still records the collection's calls, as the injected AddName failure shows, so an
  // empty result means that the reports went nowhere.
  EXPECT_TRUE(mLog.EventsStartingWith("Assert").empty());
  EXPECT_TRUE(mCollection.PackageVersionSet()) << "a dropped report never stops the description";
}

TEST_F(Registration, ModuleExportsOnlyTheEntryPoints)
{
  // The last entry is the mangled C++ name of iplug::IPlugAAX::Create(), the form in which a
  // symbol lookup would find that method if it were exported.
  for (const char* name : {"DescribeAAXEffect", "CreatePluginInstance", "AAXRegisterPlugin",
                           "_ZN5iplug8IPlugAAX6CreateEv"})
    EXPECT_EQ(mModule.Symbol(name), nullptr) << name << " must not be exported";
  uint64_t version = 0;
  EXPECT_EQ(mModule.GetSDKVersion(&version), AAX_SUCCESS);
  EXPECT_NE(version, 0u);
  EXPECT_EQ(mModule.RegisterComponent(&mCollection, 0), AAX_SUCCESS);

  // Registration comes first because the expected factory is taken from the registered effect, and
  // the class factory must be that same pointer.
  ASSERT_EQ(Register(), AAX_SUCCESS);
  void* factory = nullptr;
  EXPECT_EQ(mModule.GetClassFactory(kAAX_ProcPtrID_Create_EffectParameters, &factory), AAX_SUCCESS);
  EXPECT_EQ(factory, Effect().Procedure(0)) << "the class factory is the registered effect factory";
  EXPECT_EQ(mModule.GetClassFactory(7, &factory), AAX_ERROR_NULL_OBJECT);
}

// The module's answer depends on its count of live objects: unloadable after registration alone,
// not while an effect exists, and unloadable again after the release.
TEST_F(Registration, ModuleCanUnloadOnlyWithoutLiveObjects)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  EXPECT_EQ(mModule.CanUnloadNow(), AAX_SUCCESS);
  // The collection keeps procedures as untyped pointers, so the factory has to be cast to its real
  // signature before it is called.
  auto create = reinterpret_cast<AAX_CreateEffectParametersProc>(Effect().Procedure(0));
  AAX_IEffectParameters* effect = create();
  ASSERT_NE(effect, nullptr);
  EXPECT_NE(mModule.CanUnloadNow(), AAX_SUCCESS) << "an effect is alive";
  effect->Release();
  EXPECT_EQ(mModule.CanUnloadNow(), AAX_SUCCESS) << "the last release deletes the effect";
}

} // namespace
