/*
 * Opens each module's editor in a given window and closes it again, keeping every step as a member
 * so that the destructor can undo it. Load must succeed before View, Attach or Open; when it fails
 * part-way, what was reached stays in the members and is released at destruction. Code and objects
 * from a module are used until the last release, so the module itself is unloaded last.
 */
#include "ModuleEditors.h"

#include "EditorWindowSupport.h"

using namespace Steinberg;

namespace morvane::wintest {

namespace {

template <typename Proc> Proc Export(HMODULE module, const char* name)
{
  // Null when the module has no such export, which each caller tests before calling.
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

Vst3Editor::~Vst3Editor()
{
  Close();
  mPlugin.Destroy();
  if (mFactory)
    mFactory->release();
  if (mModule)
  {
    // ExitDll runs once for each InitDll that succeeded, after the last object is released and
    // before the code is unloaded.
    if (auto exitDll = Export<bool (*)()>(mModule, "ExitDll"))
      for (; mInits > 0; --mInits)
        exitDll();
    FreeLibrary(mModule);
  }
}

bool Vst3Editor::Load(const char* path, bool initDll, std::string& error)
{
  const std::string file = path;
  mModule = LoadLibraryW(std::wstring(file.begin(), file.end()).c_str());
  if (!mModule)
  {
    error = "cannot load " + file;
    return false;
  }
  if (initDll && !InitDll())
  {
    error = "InitDll failed";
    return false;
  }
  auto getFactory = Export<IPluginFactory*(PLUGIN_API*)()>(mModule, "GetPluginFactory");
  mFactory = getFactory ? getFactory() : nullptr;
  if (!mFactory)
  {
    error = "no factory";
    return false;
  }
  return mPlugin.Create(*mFactory, error);
}

bool Vst3Editor::InitDll()
{
  auto initDll = Export<bool (*)()>(mModule, "InitDll");
  if (!initDll || !initDll())
    return false;
  ++mInits;
  return true;
}

IPlugView* Vst3Editor::View()
{
  // The view is kept until Close clears the pointer, so a later Attach gets a new one.
  if (!mView)
    mView = mPlugin.Controller()->createView("editor");
  return mView;
}

HWND Vst3Editor::Attach(HWND host)
{
  if (!View() || mView->attached(host, kPlatformTypeHWND) != kResultOk)
    return nullptr;
  mAttached = true;
  return PaintedChildOf(host);
}

void Vst3Editor::Close()
{
  if (!mView)
    return;
  // removed answers a successful attached only; a view that was merely asked for its size is just
  // released.
  if (mAttached)
    mView->removed();
  mView->release();
  mView = nullptr;
  mAttached = false;
}

AaxEditor::~AaxEditor()
{
  if (mGUI)
  {
    if (mOpen)
      mGUI->DeleteViewContainer();
    mGUI->Uninitialize();
    mGUI->Release();
  }
  // The GUI was initialised with this effect, so the effect goes after it. mModule is a member
  // declared earlier and is destroyed later still.
  mEffect.reset();
}

bool AaxEditor::Load(const char* path, std::string& error)
{
  if (!mModule.Load(path, error))
    return false;
  if (mModule.Startup(&mServices) != AAX_SUCCESS || mModule.RegisterPlugin(&mCollection) != AAX_SUCCESS ||
      mCollection.Effects().empty())
  {
    error = "the module did not register its effect";
    return false;
  }
  // Refers into mCollection, which lives as long as this object.
  const HostEffectDescriptor& effect = *mCollection.Effects().front().descriptor;
  mEffect = std::make_unique<EffectHost>(effect, AAX_eStemFormat_Stereo, 44100.0f);
  if (!mEffect->Valid() || mEffect->Initialize() != AAX_SUCCESS)
  {
    error = "the effect did not initialise";
    return false;
  }
  void* create = effect.Procedure(kAAX_ProcPtrID_Create_EffectGUI);
  mGUI = create ? reinterpret_cast<AAX_CreateEffectGUIProc>(create)() : nullptr;
  if (!mGUI || mGUI->Initialize(mEffect->Effect()) != AAX_SUCCESS)
  {
    error = "no GUI object";
    return false;
  }
  return true;
}

HWND AaxEditor::Open(HWND host)
{
  if (!mGUI || mGUI->SetViewContainer(host, 0) != AAX_SUCCESS)
    return nullptr;
  // Set only on success: it decides whether the destructor takes the container away.
  mOpen = true;
  return PaintedChildOf(host);
}

AAX_Point AaxEditor::ViewSize() const
{
  // Stays 0 x 0 when there is no GUI.
  AAX_Point size{};
  if (mGUI)
    mGUI->GetViewSize(&size);
  return size;
}

} // namespace morvane::wintest
