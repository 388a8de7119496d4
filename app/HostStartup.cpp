#include "HostStartup.h"

#include <filesystem>

#include <mfc/Module.h>
#include <orba/OrbaPath.h>
#include <vemo/CVemoSave.h>

bool StartHost(std::string& error) {
  if (!CVemoSave::IsOpen() && !CVemoSave::OpenDefault(error)) return false;
  gKel_GetOrbaPath(ORBA_PATH_DATA);
  error = OrbaPathError();
  return error.empty();
}

HINSTANCE LoadModule(std::string& error) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  return AfxLoadLibrary((program.parent_path() / "libVemo30.so").string(), error);
}
