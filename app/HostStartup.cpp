#include "HostStartup.h"

#include <filesystem>

#include <mfc/Module.h>
#include <orba/OrbaPath.h>

void StartHost() { gKel_GetOrbaPath(ORBA_PATH_DATA); }

namespace {

// libVemo30.so beside the program (the build tree), else in the installed private folder.
std::string ModuleFile() {
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::filesystem::path beside = folder / "libVemo30.so";
  if (std::filesystem::exists(beside)) return beside.string();
  return (folder / VEMO_BIN_TO_LIBDIR / "libVemo30.so").lexically_normal().string();
}

}  // namespace

HINSTANCE LoadModule(std::string& error) {
  const std::string path = ModuleFile();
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
