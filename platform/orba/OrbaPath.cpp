#include "OrbaPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string g_lastError;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The text of a folder path, ending in '/'.
std::string FolderText(const fs::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

fs::path HomeFolder() {
  if (std::string home = Environment("VEMO_HOME"); !home.empty()) return home;
  if (std::string xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return fs::path(xdg) / "vemo";
  std::string userHome = Environment("HOME");
  if (userHome.empty()) {
    if (const passwd* entry = getpwuid(getuid())) userHome = entry->pw_dir;
  }
  return fs::path(userHome) / ".local/share/vemo";
}

fs::path ShareFolder() {
  if (std::string share = Environment("VEMO_SHARE"); !share.empty()) return share;
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return program.parent_path().parent_path() / "share/vemo";
}

// Creates the data folder and copies every shipped file it lacks; a user's file is never replaced.
// Returns why it failed, or an empty text.
std::string PrepareDataFolder(const fs::path& data, const fs::path& share) {
  std::error_code error;
  fs::create_directories(data, error);
  if (error) return "cannot create the data folder " + FolderText(data) + ": " + error.message();
  fs::directory_iterator shipped(share, error);
  if (error) return "cannot read the shipped folder " + FolderText(share) + ": " + error.message();
  for (const fs::directory_entry& entry : shipped) {
    if (!entry.is_regular_file(error)) continue;
    fs::path target = data / entry.path().filename();
    if (fs::exists(target, error)) continue;
    fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, error);
    if (error) return "cannot copy " + entry.path().string() + " to " + FolderText(data) + ": " + error.message();
  }
  return "";
}

}  // namespace

CString gKel_GetOrbaPath(int type) {
  g_lastError.clear();
  switch (type) {
    case ORBA_PATH_HOME:
      return FromUtf8(FolderText(HomeFolder()));
    case ORBA_PATH_SHARE:
      return FromUtf8(FolderText(ShareFolder()));
    case ORBA_PATH_DATA: {
      fs::path data = HomeFolder() / "data";
      g_lastError = PrepareDataFolder(data, ShareFolder());
      return FromUtf8(FolderText(data));
    }
  }
  g_lastError = "unknown folder type " + std::to_string(type);
  return CString();
}

CString gKel_GetOrbaPath(OrbaPathType type) { return gKel_GetOrbaPath(static_cast<int>(type)); }

std::string OrbaPathError() { return g_lastError; }
