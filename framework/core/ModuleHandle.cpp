// The framework's module-handle variable (see ModuleHandle.h). It lives in the
// core so that a module built without the editor still links its entry code.

#include "ModuleHandle.h"

#ifdef _WIN32
HINSTANCE__* gHINSTANCE = nullptr;
#else
void* gHINSTANCE = nullptr;
#endif
