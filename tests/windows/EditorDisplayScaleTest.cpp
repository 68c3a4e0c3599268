// The editor's size follows the display: 734 x 312 units at draw scale 1.2
// open 880 x 374 pixels at 96 dots per inch and 1760 x 748 at 192, through
// both modules, unless the host gives a content scale of its own, which wins.
// The display's DPI is Wine's setting for the run: MORVANE_TEST_DPI names
// it (96 when unset). The test host is aware of each monitor's DPI, as a DAW
// is, from its start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EditorWindowSupport.h"
#include "ModuleEditors.h"

using namespace Steinberg;
using morvane::wintest::AaxEditor;
using morvane::wintest::HostFrame;
using morvane::wintest::Vst3Editor;

namespace {

const bool kDpiAware = (morvane::wintest::BecomeDpiAware(), true);

struct PixelSize
{
  int width;
  int height;
};

// 880 x 374 times the display's scale.
PixelSize ExpectedSize()
{
  const char* dpi = std::getenv("MORVANE_TEST_DPI");
  const int d = dpi && *dpi ? std::atoi(dpi) : 96;
  return PixelSize{880 * d / 96, 374 * d / 96};
}

PixelSize ClientSize(HWND window)
{
  RECT client{};
  GetClientRect(window, &client);
  return PixelSize{client.right - client.left, client.bottom - client.top};
}

class EditorDisplayScale : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(kDpiAware);
    if (!HostFrame::Available())
      GTEST_SKIP() << "no X display for Wine's windows";
    mFrame = std::make_unique<HostFrame>();
    ASSERT_NE(mFrame->Get(), nullptr);
  }
  std::unique_ptr<HostFrame> mFrame;
};

TEST_F(EditorDisplayScale, Vst3ViewReportsAndOpensAtTheDisplaysScale)
{
  const PixelSize expected = ExpectedSize();
  Vst3Editor editor;
  std::string error;
  ASSERT_TRUE(editor.Load(MORVANE_TEST_VST3_MODULE, true, error)) << error;
  ViewRect size{};
  ASSERT_EQ(editor.View()->getSize(&size), kResultTrue);
  EXPECT_EQ(size.getWidth(), expected.width) << "getSize before the view is attached";
  EXPECT_EQ(size.getHeight(), expected.height);

  HWND child = editor.Attach(mFrame->Get());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(ClientSize(child).width, expected.width) << "the editor's window";
  EXPECT_EQ(ClientSize(child).height, expected.height);
  ASSERT_EQ(editor.View()->getSize(&size), kResultTrue);
  EXPECT_EQ(size.getWidth(), expected.width) << "getSize of the open view";
  EXPECT_EQ(size.getHeight(), expected.height);
}

TEST_F(EditorDisplayScale, Vst3HostsContentScaleWinsOverTheDisplays)
{
  Vst3Editor editor;
  std::string error;
  ASSERT_TRUE(editor.Load(MORVANE_TEST_VST3_MODULE, true, error)) << error;
  void* support = nullptr;
  ASSERT_EQ(editor.View()->queryInterface(IPlugViewContentScaleSupport::iid.data(), &support), kResultOk);
  auto* scale = static_cast<IPlugViewContentScaleSupport*>(support);
  EXPECT_EQ(scale->setContentScaleFactor(1.5f), kResultTrue);
  scale->release();

  ViewRect size{};
  ASSERT_EQ(editor.View()->getSize(&size), kResultTrue);
  EXPECT_EQ(size.getWidth(), 1320) << "880 x 1.5 whatever the display";
  EXPECT_EQ(size.getHeight(), 561);
  HWND child = editor.Attach(mFrame->Get());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(ClientSize(child).width, 1320);
  EXPECT_EQ(ClientSize(child).height, 561);
}

TEST_F(EditorDisplayScale, AaxViewReportsAndOpensAtTheDisplaysScale)
{
  const PixelSize expected = ExpectedSize();
  AaxEditor editor;
  std::string error;
  ASSERT_TRUE(editor.Load(MORVANE_TEST_AAX_MODULE, error)) << error;
  HWND child = editor.Open(mFrame->Get());
  ASSERT_NE(child, nullptr) << "the GUI made no child window";
  EXPECT_EQ(ClientSize(child).width, expected.width) << "the editor's window";
  EXPECT_EQ(ClientSize(child).height, expected.height);
  const AAX_Point size = editor.ViewSize();
  EXPECT_EQ(size.horz, static_cast<float>(expected.width)) << "the view size the host is told";
  EXPECT_EQ(size.vert, static_cast<float>(expected.height));
}

} // namespace
