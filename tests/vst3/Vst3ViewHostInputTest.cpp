// The editor view, closed, given sizes, scales and queries that a host may
// send but the editor cannot take: the view keeps a size it can report,
// never computes a coordinate that does not fit, and answers a query without
// an identifier as one for an unknown interface.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "CreatePluginInstance.h"
#include "InProcessPlugin.h"
#include "vst3/EditController.h"
#include "vst3/PlugView.h"

using namespace Steinberg;

namespace {

struct View {
  View() : plugin(CreatePluginInstance(nullptr)) {
    if (plugin.controller) view = plugin.controller->createView("editor");
    void* s = nullptr;
    if (view && view->queryInterface(IPlugViewContentScaleSupport::iid.data(), &s) == kResultOk)
      scale = static_cast<IPlugViewContentScaleSupport*>(s);
  }
  ~View() {
    if (scale) scale->release();
    if (view) view->release();
  }
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  morvane::host::InProcessPlugin plugin;
  IPlugView* view = nullptr;
  IPlugViewContentScaleSupport* scale = nullptr;
};

TEST(Vst3ViewHostInput, ContentScalesOutsideTheDisplayRangeAreRefusedAndTheSizeStays) {
  View v;
  if (!v.view) GTEST_SKIP() << "this build has no editor";
  ASSERT_NE(v.scale, nullptr);
  ASSERT_EQ(v.scale->setContentScaleFactor(2.f), kResultTrue);
  ViewRect r{};
  ASSERT_EQ(v.view->getSize(&r), kResultTrue);
  ASSERT_EQ(r.getWidth(), 1760);
  ASSERT_EQ(r.getHeight(), 748);
  for (const float factor : {0.f, -1.f, NAN, INFINITY, 1e-30f, 0.2f, 5.5f, 100.f, 1e30f}) {
    SCOPED_TRACE(factor);
    EXPECT_NE(v.scale->setContentScaleFactor(factor), kResultTrue);
    ViewRect after{};
    ASSERT_EQ(v.view->getSize(&after), kResultTrue) << "the view still has a size";
    EXPECT_EQ(after.getWidth(), 1760);
    EXPECT_EQ(after.getHeight(), 748);
  }
}

// A query without an identifier names no interface: no object answers it.
TEST(Vst3ViewHostInput, QueryWithoutAnIdentifierAnswersNoInterface) {
  View v;
  if (!v.view) GTEST_SKIP() << "this build has no editor";
  FUnknown* const objects[] = {v.view, v.scale, v.plugin.unknown};
  for (FUnknown* object : objects) {
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->queryInterface(nullptr, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
}

TEST(Vst3ViewHostInput, SizeConstraintAtTheEdgeOfTheCoordinateRangeStaysInRange) {
  View v;
  if (!v.view) GTEST_SKIP() << "this build has no editor";
  ViewRect r{};
  ASSERT_EQ(v.view->getSize(&r), kResultTrue);
  const long long w = r.getWidth(), h = r.getHeight();
  const ViewRect asked[] = {{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX},
                            {INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1},
                            {-100, 40, 1 << 30, 1 << 30}};
  for (const ViewRect& a : asked) {
    SCOPED_TRACE(a.left);
    ViewRect c = a;
    ASSERT_EQ(v.view->checkSizeConstraint(&c), kResultTrue);
    EXPECT_EQ(static_cast<long long>(c.right) - c.left, w) << "the editor's width";
    EXPECT_EQ(static_cast<long long>(c.bottom) - c.top, h) << "the editor's height";
  }
}

}  // namespace
