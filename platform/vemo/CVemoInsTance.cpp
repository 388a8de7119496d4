/*
 * Passes both calls straight to the module's global resource handle functions.
 */
#include "CVemoInsTance.h"

#include <mfc/Module.h>

HINSTANCE CVemoInsTance::GetResourceHandle() { return AfxGetResourceHandle(); }

void CVemoInsTance::SetResourceHandle(HINSTANCE hInstance) { AfxSetResourceHandle(hInstance); }
