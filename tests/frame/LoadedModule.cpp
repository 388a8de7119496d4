/*
 * Gives the tests access to the module that the toolbox has loaded: its exports, its instance
 * handle and a fixture that prepares both. SetUp loads the toolbox first, because the export
 * lookups need the module in memory, and then passes the handles to HostRecorder.
 */
#include "LoadedModule.h"

#include <dlfcn.h>

#include <filesystem>

#include <QString>

#include <app/Driver.h>
#include <mfc/Module.h>

#include "HostRecorder.h"

namespace {

// The handle of the already loaded module, which the toolbox finds beside the running program.
void* ModuleLibrary()
{
  // Looked up once, and a null answer is kept as well, so the first call has to come after the
  // module is loaded.
  static void* library = [] {
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libVemo30.so";
    // RTLD_NOLOAD gives a handle only if the library is already in memory; it never loads a second
    // copy.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // the toolbox keeps it loaded
    return handle;
  }();
  return library;
}

}  // namespace

std::string Utf8(const CString& text) { return QString::fromStdWString(text.str()).toStdString(); }

void* ModuleExport(const char* name)
{
  void* library = ModuleLibrary();
  return library ? dlsym(library, name) : nullptr;
}

HINSTANCE ModuleInstance()
{
  auto* instance = static_cast<HINSTANCE*>(ModuleExport("g_hModuleInstance"));
  return instance ? *instance : nullptr;
}

void LoadedModuleTest::SetUp()
{
  std::string error;
  ASSERT_TRUE(LoadToolbox(error)) << error;
  ASSERT_NE(ModuleInstance(), nullptr);
  // Static, so the tests of one process share a single "host" instance.
  static const HINSTANCE host = AfxRegisterModule(nullptr, "host");
  HostRecorder::NameHandles(ModuleInstance(), host);
}
