// The state of a control as the driver's `show` prints it.
#pragma once
#include <string>

#include <mfc/WinTypes.h>

namespace app {

// {"id":…, "kind":…, "rect":[x,y,w,h], "text":…, "enabled":…, "visible":…, "focus":…, …}
std::string ControlJson(HWND control);
const char* KindName(HWND control);


}  // namespace app
