// The host's resource-handle switch.
#pragma once
#include <mfc/WinTypes.h>

class CVemoInsTance {
 public:
  static HINSTANCE GetResourceHandle();
  static void SetResourceHandle(HINSTANCE hInstance);
};
