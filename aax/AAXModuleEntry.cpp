// Windows DLL entry of the AAX module: the instance handle it receives goes
// into the framework's module-handle variable on every call, whatever the
// reason code, and is read by CreateEditorGraphics when an editor opens.
#if defined(_WIN32)
#include <windows.h>

#include "ModuleHandle.h"

// Loader lock held: stores the handle and nothing else.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/)
{
  gHINSTANCE = instance;
  return TRUE;
}
#endif
