#pragma once
// The framework's module-handle variable: the instance handle of the module
// the framework is linked into, through which the editor's graphics find the
// embedded bitmaps and font. The module's entry code stores it (the VST3
// module in InitModule, when InitDll takes the module's initialisation count
// from 0 to 1, cleared again when ExitDll takes it back to 0; the AAX module
// in its DLL entry point, on every call); CreateEditorGraphics reads it. Null in a program that
// links the framework directly: on Windows the program's own resources are
// searched then, and on Linux the handle is not needed for the lookup.
//
// Written while the module loads or initialises, before any editor exists;
// read on the UI thread.

#ifdef _WIN32
// HINSTANCE, declared as <windows.h> does, without its macros.
struct HINSTANCE__;
extern HINSTANCE__* gHINSTANCE;
#else
extern void* gHINSTANCE; // the dlopen handle of the VST3 module
#endif
