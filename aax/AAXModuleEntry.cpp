// Windows DLL entry of the AAX module: the module's instance handle goes into
// the framework's module-handle variable on every call, whatever the reason
// code, so that the editor's graphics can find the embedded bitmaps and font.
#if defined(_WIN32)
#include <windows.h>

// The framework's module-handle variable, read when the editor's graphics
// are created.
extern HINSTANCE gHINSTANCE;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/)
{
  gHINSTANCE = instance;
  return TRUE;
}
#endif
