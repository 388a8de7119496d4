// The module as the toolbox loaded it, for the tests of its entry, exports and commands.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include <mfc/CString.h>
#include <mfc/WinTypes.h>

// A wide text as UTF-8, for readable expectations and failure messages.
std::string Utf8(const CString& text);

// An export of the loaded libVemo30.so (nullptr when it has none).
void* ModuleExport(const char* name);
// The module's own instance handle, as its entry stored it.
HINSTANCE ModuleInstance();

// Loads the toolbox (once per process) and names the handles the recording host shows.
class LoadedModuleTest : public ::testing::Test {
 protected:
  void SetUp() override;
};
