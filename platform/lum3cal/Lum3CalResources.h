// The library's own resources (the section browser's template) and the instance handle they
// are registered under.
#pragma once
#include <mfc/WinTypes.h>

// Registers the resources on first use.
HINSTANCE Lum3CalInstance();
