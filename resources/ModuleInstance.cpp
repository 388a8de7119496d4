/*
 * Defines the one shared handle, null until a value is stored.
 */
#include "ModuleInstance.h"

HINSTANCE g_hModuleInstance = nullptr;
