// Both modules' editors find their bitmaps through the framework's
// module-handle variable, which only the module's entry code sets: in
// Morvane.vst3 the first InitDll, in Morvane.aaxplugin its DLL entry point.
// This program carries no artwork of its own, so an editor that found no
// handle shows the bare black background. At 96 dots per inch, where the
// reference drawing applies.

#include <gtest/gtest.h>

#include <string>

#include "EditorWindowSupport.h"
#include "ModuleEditors.h"

using morvane::wintest::AaxEditor;
using morvane::wintest::Capture;
using morvane::wintest::HostFrame;
using morvane::wintest::PixelsUnlikeReference;
using morvane::wintest::Vst3Editor;

namespace {

constexpr float kOpeningScale = 1.2f;
constexpr long kPixels = 880L * 374L;

class EditorModuleHandle : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!HostFrame::Available())
      GTEST_SKIP() << "no X display for Wine's windows";
    mFrame = std::make_unique<HostFrame>();
    ASSERT_NE(mFrame->Get(), nullptr);
  }

  // Pixels of the editor's window unlike the reference drawing, -1 when it
  // cannot be compared.
  long Unlike(HWND child, const std::string& name)
  {
    return PixelsUnlikeReference(Capture(child), MORVANE_TEST_REFERENCE_PNG, kOpeningScale,
                                 std::string(MORVANE_TEST_OUTPUT_DIR) + "/" + name + ".png");
  }

  std::unique_ptr<HostFrame> mFrame;
};

TEST_F(EditorModuleHandle, Vst3EditorFindsItsArtworkThroughTheHandleInitDllPublishes)
{
  Vst3Editor editor;
  std::string error;
  ASSERT_TRUE(editor.Load(MORVANE_TEST_VST3_MODULE, false, error)) << error;
  HWND child = editor.Attach(mFrame->Get());
  ASSERT_NE(child, nullptr);
  EXPECT_GT(Unlike(child, "editor-vst3-before-initdll"), kPixels / 2)
    << "without InitDll the editor still found the module's bitmaps: it has a way of its own to the handle";
  editor.Close();

  ASSERT_TRUE(editor.InitDll());
  child = editor.Attach(mFrame->Get());
  ASSERT_NE(child, nullptr);
  const long unlike = Unlike(child, "editor-vst3");
  EXPECT_GE(unlike, 0);
  EXPECT_LE(unlike, kPixels / 1000) << "after InitDll the editor does not show the module's artwork";
}

TEST_F(EditorModuleHandle, AaxEditorFindsItsArtworkThroughTheHandleItsDllEntryStored)
{
  AaxEditor editor;
  std::string error;
  ASSERT_TRUE(editor.Load(MORVANE_TEST_AAX_MODULE, error)) << error;
  HWND child = editor.Open(mFrame->Get());
  ASSERT_NE(child, nullptr);
  const long unlike = Unlike(child, "editor-aax");
  EXPECT_GE(unlike, 0);
  EXPECT_LE(unlike, kPixels / 1000) << "the AAX editor does not show the module's artwork";
}

} // namespace
