#pragma once
// The editors of the two Windows modules opened as Windows hosts open them:
// Morvane.vst3 through LoadLibrary, InitDll, the factory and a view attached
// to an HWND; Morvane.aaxplugin through its seven exports, the registered
// effect and its GUI object handed the HWND as view container. Each object
// undoes everything it did when it goes, in the host's order.

#include <windows.h>

#include <memory>
#include <string>

#include "AAXModule.h"
#include "AAX_IEffectGUI.h"
#include "EffectHost.h"
#include "HostCollection.h"
#include "HostLog.h"
#include "HostServices.h"
#include "PluginInstance.h"
#include "vst3/PlugView.h"

namespace morvane::wintest {

class Vst3Editor final
{
public:
  Vst3Editor() = default;
  ~Vst3Editor();
  Vst3Editor(const Vst3Editor&) = delete;
  Vst3Editor& operator=(const Vst3Editor&) = delete;

  // Loads the module, calls InitDll when initDll is set (every host does; a
  // test leaves it out to see what the module does without it) and creates
  // the plug-in. False with a reason in error.
  bool Load(const char* path, bool initDll, std::string& error);
  bool InitDll();

  // The plug-in instance the module's factory created.
  morvane::host::PluginInstance& Plugin() { return mPlugin; }

  // The view named "editor", created on first use.
  Steinberg::IPlugView* View();
  // Attaches the view to host; the editor's child window after its first
  // painting, or null.
  HWND Attach(HWND host);
  // Removes and releases the view.
  void Close();

private:
  HMODULE mModule = nullptr;
  int mInits = 0;
  Steinberg::IPluginFactory* mFactory = nullptr;
  morvane::host::PluginInstance mPlugin;
  Steinberg::IPlugView* mView = nullptr;
  bool mAttached = false;
};

class AaxEditor final
{
public:
  AaxEditor() = default;
  ~AaxEditor();
  AaxEditor(const AaxEditor&) = delete;
  AaxEditor& operator=(const AaxEditor&) = delete;

  // Loads, starts and registers the module, creates and initialises the
  // stereo effect and its GUI object. False with a reason in error.
  bool Load(const char* path, std::string& error);
  // Hands the GUI host as its view container; the editor's child window
  // after its first painting, or null.
  HWND Open(HWND host);
  // GetViewSize of the open view.
  AAX_Point ViewSize() const;

private:
  HostLog mLog;
  HostServices mServices{mLog};
  HostCollection mCollection{mLog};
  AAXModule mModule;
  std::unique_ptr<EffectHost> mEffect;
  AAX_IEffectGUI* mGUI = nullptr;
  bool mOpen = false;
};

} // namespace morvane::wintest
