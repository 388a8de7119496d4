// The module's own instance handle, stored by the module entry at load.
#pragma once
#include <mfc/WinTypes.h>

extern HINSTANCE g_hModuleInstance;
