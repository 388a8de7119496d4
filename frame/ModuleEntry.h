// The module's exports that the host application finds by name after loading it.
#pragma once
#include <mfc/WinTypes.h>

// The module entry: process attach initialises the module and registers its tools.
extern "C" BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);

// The CAD API release the module is built for.
extern "C" int acrxGetApiVersion();
