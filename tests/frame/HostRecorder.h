// A recording host: the test program defines anew the platform functions that the module calls
// (it is linked with exported symbols, so the loaded module binds to these definitions); each
// records the call and forwards it to the platform's own definition. Calls the platform makes
// from inside a recorded call are not recorded, so the log holds the module's calls only.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <mfc/WinTypes.h>

class HostRecorder {
 public:
  // The position of the next call in the log.
  static size_t Mark();
  // The calls made since mark while command was running ("" at load), e.g. "SetTitle(求解方程)".
  static std::vector<std::string> CallsSince(size_t mark, const std::string& command);

  // Handles named in the log: the module's own instance, the program's and the test's "host".
  static void NameHandles(HINSTANCE module, HINSTANCE host);
  static std::string HandleName(HINSTANCE handle);

  // Runs while the frame is shown, as a user's action would, its own calls recorded.
  static void SetOnShow(std::function<void()> action);

  // Makes the initialisation of the named extension-module record ("record2") fail; "" for none.
  static void FailExtensionModuleInit(const std::string& record);
};
