#include "HostStartup.h"

#include <filesystem>

#include <mfc/Module.h>
#include <orba/OrbaPath.h>

bool StartHost(std::string& error) {
  gKel_GetOrbaPath(ORBA_PATH_DATA);
  error = OrbaPathError();
  return error.empty();
}

HINSTANCE LoadModule(std::string& error) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const std::string path = (program.parent_path() / "libVemo30.so").string();
  HINSTANCE module = AfxLoadLibrary(path, error);
  if (!module) return nullptr;
  // The host speaks API release 18; a module built for another release is not used.
  using ApiVersionFn = int (*)();
  const auto apiVersion = reinterpret_cast<ApiVersionFn>(AfxGetProcAddress(module, "acrxGetApiVersion"));
  if (!apiVersion || apiVersion() != kHostApiVersion) {
    error = path + (apiVersion ? ": built for another API release" : ": no acrxGetApiVersion");
    AfxFreeLibrary(module);
    return nullptr;
  }
  return module;
}
